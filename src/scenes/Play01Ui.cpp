#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "scenes/Play01Layout.h"
#include "ui/Notice.h"

namespace grovanta {

namespace {

// The notice of a press that cannot do what it offers, over the whole canvas.
void BuildNotice(Play01& s) {
    using namespace gmbuild;
    platform::SceneObject* bar = Ui(s.canvas, "Notice", LayoutRect(*s.layout, "Notice"));
    Picture(bar, "UI/PanelDark", false)->preserveAspect = false;
    auto* notice = bar->AddComponent<Notice>();
    notice->text =
        Caption(Ui(bar, "NoticeText", {16, 0, bar->rect.w - 32, bar->rect.h}), "", 26, kWhite, true);
    bar->SetActive(false);
}

}  // namespace

void BuildPlay01Ui(Play01& s) {
    BuildPlay01Gm(s);
    // After the option window, which holds the language buttons.
    BuildPlay01Language(s);
    BuildNotice(s);
}

}  // namespace grovanta
