/*
 * Runs the panels that write the game to a save file and read one back. An import goes in steps:
 * ImportOpen lists the folder into files_, ImportChoose checks one row's file and keeps its path
 * in chosen_, then ImportConfirm hands that path to the transfer or ImportCancel drops it. A
 * successful import ends the game, so its result is told by Start in the next run. ShowMessage
 * serves both plain messages and the question before an import.
 */
#include "ui/SaveTransferCtrl.h"

#include <filesystem>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameTransfer.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr const char* kSection = "saves";

std::string Says(const char* slot) { return Text(kSection, slot); }

// What the player reads of a refused file: the reason in their language.
const char* RefusalSlot(SaveRefusal refusal) {
    switch (refusal) {
        case SaveRefusal::Unreadable:
            return "unreadable";
        case SaveRefusal::NotASave:
            return "notASave";
        case SaveRefusal::Newer:
            return "newer";
        case SaveRefusal::Incomplete:
            return "incomplete";
        case SaveRefusal::Changed:
            return "changed";
        // None shares the fallback because callers ask for a slot only after a refusal.
        case SaveRefusal::Malformed:
        case SaveRefusal::None:
            break;
    }
    return "malformed";
}

// Sixteen characters hold a year-month-day date, a separator and the hour and minute; a shorter
// text stays whole.
std::string Minutes(const DateTime& moment) { return moment.ToText().substr(0, 16); }

}  // namespace

// Worked out at each call; an empty result means there is no folder to use, and callers test for
// it.
std::string SaveTransferCtrl::Folder() const {
    return SaveFolder::DocumentsFolder(Settings::Get(kFolderSetting, ""));
}

void SaveTransferCtrl::Start() {
    GameTransfer* transfer = GetEngine().Transfer();
    if (!transfer) return;
    const GameTransfer::ImportOutcome outcome = transfer->TakeImportOutcome();
    // An ordinary start has no import behind it and shows nothing.
    if (!outcome.happened) return;
    if (!outcome.done) {
        ShowMessage(Says("importFailed"), false);
        return;
    }
    ShowMessage(
        Says("imported") + (outcome.backup.empty() ? "" : "\n" + Says("keptIn") + "\n" + outcome.backup),
        false);
}

// The flag swaps the OK button for the confirm pair, so the two are not offered together. The
// panel is shown last, once its contents are set, and each widget may be null.
void SaveTransferCtrl::ShowMessage(const std::string& text, bool question) {
    if (messageText) messageText->text = text;
    if (okButton) okButton->SetActive(!question);
    if (confirmButtons) confirmButtons->SetActive(question);
    if (messagePanel) messagePanel->SetActive(true);
}

void SaveTransferCtrl::Export() {
    GameTransfer* transfer = GetEngine().Transfer();
    const std::string folder = Folder();
    std::string error;
    if (!transfer || folder.empty()) {
        LogLine("export: no documents folder to write into");
        ShowMessage(Says("noFolder"), false);
        return;
    }
    if (!EnsureFolder(folder, error)) {
        // The technical reason goes to the log, while the player reads a translated sentence and
        // the path concerned.
        LogLine("export: " + error);
        ShowMessage(Says("exportFailed") + "\n" + folder, false);
        return;
    }
    const std::string path =
        (std::filesystem::path(folder) / SaveFolder::NewExportName(folder, GetEngine().Clock().Now()))
            .string();
    if (!transfer->Export(path, error)) {
        LogLine("export: " + error);
        ShowMessage(Says("exportFailed") + "\n" + path, false);
        return;
    }
    // Reached only after a successful write, so a failed export leaves the previous path in place.
    lastExport_ = path;
    LogLine("export: the game went to '" + path + "'");
    ShowMessage(Says("exported") + "\n" + path, false);
}

void SaveTransferCtrl::ImportOpen() {
    const std::string folder = Folder();
    // No folder gives an empty list, which looks to the player like a folder without saves.
    files_ = folder.empty() ? std::vector<SaveFolder::SaveFileEntry>{} : SaveFolder::ListSaveFiles(folder);
    if (folderText) folderText->text = folder;
    if (emptyText) emptyText->SetActive(files_.empty());
    // The rows are a fixed set: with 5 rows, 3 files hide the last two, and of 8 files only the
    // first 5 are seen. The name and time lists may be shorter than the rows, hence their own
    // checks.
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool shown = i < files_.size();
        if (rows[i]) rows[i]->SetActive(shown);
        if (!shown) continue;
        if (i < rowNames.size() && rowNames[i]) rowNames[i]->text = files_[i].name;
        if (i < rowTimes.size() && rowTimes[i]) rowTimes[i]->text = Minutes(files_[i].modified);
    }
    if (listPanel) listPanel->SetActive(true);
}

void SaveTransferCtrl::ImportChoose(int32_t row) {
    // Tested against both lists: with 8 files on 5 rows, index 6 is a file the player was never
    // shown.
    if (row < 0 || static_cast<size_t>(row) >= files_.size() || static_cast<size_t>(row) >= rows.size())
        return;
    GameTransfer* transfer = GetEngine().Transfer();
    const std::string& name = files_[static_cast<size_t>(row)].name;
    // Only a file of the folder itself, as listed.
    if (!transfer || !SaveFolder::IsPlainFileName(name)) return;
    chosen_ = (std::filesystem::path(Folder()) / name).string();
    SaveDocument document;
    std::string error;
    const SaveRefusal refusal = transfer->Check(chosen_, document, error);
    if (refusal != SaveRefusal::None) {
        LogLine("import: " + error);
        // A refused path must not stay behind, or ImportConfirm would take it up.
        chosen_.clear();
        ShowMessage(Says("refused") + "\n" + Says(RefusalSlot(refusal)), false);
        return;
    }
    ShowMessage(
        Says("confirm") + "\n" + name + "\n" + Says("exportedOn") + " " + document.exportedAt.substr(0, 16),
        true);
}

void SaveTransferCtrl::ImportConfirm() {
    GameTransfer* transfer = GetEngine().Transfer();
    // An empty path means no file awaits an answer. A second press ends here too, since the first
    // one clears the path whatever the outcome.
    if (!transfer || chosen_.empty()) return;
    std::string error;
    // Checked again: the file may have changed since it was chosen.
    const SaveRefusal refusal = transfer->Import(chosen_, error);
    chosen_.clear();
    if (refusal != SaveRefusal::None) {
        LogLine("import: " + error);
        ShowMessage(Says("refused") + "\n" + Says(RefusalSlot(refusal)), false);
        return;
    }
    // The game ends after this frame and starts again from the file.
    if (messagePanel) messagePanel->SetActive(false);
    if (listPanel) listPanel->SetActive(false);
}

// The list stays open behind the question, so another row can be chosen at once.
void SaveTransferCtrl::ImportCancel() {
    chosen_.clear();
    if (messagePanel) messagePanel->SetActive(false);
}

// Only hides the panel: files_ keeps its entries until ImportOpen reads the folder again.
void SaveTransferCtrl::ListClose() {
    if (listPanel) listPanel->SetActive(false);
}

void SaveTransferCtrl::MessageClose() {
    if (messagePanel) messagePanel->SetActive(false);
}

GROVANTA_REGISTER(SaveTransferCtrl) {
    using S = SaveTransferCtrl;
    r.Field("messagePanel", &S::messagePanel);
    r.Field("messageText", &S::messageText);
    r.Field("okButton", &S::okButton);
    r.Field("confirmButtons", &S::confirmButtons);
    r.Field("listPanel", &S::listPanel);
    r.Field("folderText", &S::folderText);
    r.Field("emptyText", &S::emptyText);
    r.Field("rows", &S::rows);
    r.Field("rowNames", &S::rowNames);
    r.Field("rowTimes", &S::rowTimes);
    r.Computed("folder", [](S& s) { return Value(s.Folder()); });
    r.Computed("lastExport", [](S& s) { return Value(s.LastExport()); });
    r.Computed("chosen", [](S& s) { return Value(s.Chosen()); });
    r.Op("Export", &S::Export);
    r.Op("ImportOpen", &S::ImportOpen);
    r.Op("ImportChoose", &S::ImportChoose);
    r.Op("ImportConfirm", &S::ImportConfirm);
    r.Op("ImportCancel", &S::ImportCancel);
    r.Op("ListClose", &S::ListClose);
    r.Op("MessageClose", &S::MessageClose);
}

}  // namespace grovanta
