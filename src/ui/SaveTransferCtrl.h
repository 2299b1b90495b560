#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SaveFolder.h"
#include "platform/Widgets.h"

namespace grovanta {

// The option window's Export and Import. Export writes the whole game into a
// new "grovanta-DATE.grovanta" in the documents folder and shows where.
// Import lists that folder's save files, newest first; the one chosen is read
// and checked at once, and after the player confirms, the game is replaced by
// it and starts again from it. The documents folder is the `savesFolder`
// setting's, else the desktop's (platform/SaveFolder.h).
class SaveTransferCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(SaveTransferCtrl)
    static constexpr const char* kFolderSetting = "savesFolder";

    // The message window: a text, and either its OK or the import's question.
    platform::SceneObject* messagePanel = nullptr;
    platform::Label* messageText = nullptr;
    platform::SceneObject* okButton = nullptr;
    platform::SceneObject* confirmButtons = nullptr;
    // The import's list: the folder, one row per file (a button with the
    // file's name and its time), and the line shown when there is none.
    platform::SceneObject* listPanel = nullptr;
    platform::Label* folderText = nullptr;
    platform::SceneObject* emptyText = nullptr;
    std::vector<platform::SceneObject*> rows;
    std::vector<platform::Label*> rowNames;
    std::vector<platform::Label*> rowTimes;

    // Says how an import that restarted the game went.
    void Start() override;

    void Export();
    void ImportOpen();
    // The file of list row `row`: checked, then the question.
    void ImportChoose(int32_t row);
    void ImportConfirm();
    void ImportCancel();
    void ListClose();
    void MessageClose();

    // The folder Export writes to and Import lists.
    std::string Folder() const;
    const std::string& LastExport() const { return lastExport_; }
    const std::string& Chosen() const { return chosen_; }

  private:
    void ShowMessage(const std::string& text, bool question);

    std::vector<platform::SaveFolder::SaveFileEntry> files_;
    std::string chosen_;
    std::string lastExport_;
};

}  // namespace grovanta
