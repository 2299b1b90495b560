// The scene as text, for the driver's `dump` and for tests that compare two games.
#include "app/SceneDump.h"

#include <ostream>
#include <sstream>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Value.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {

// The widget and object lines print their floats through here, so equal values give equal text in
// both dumps.
std::string Num(float f) { return FormatFloat(f); }

std::string Flag(bool b) { return b ? "true" : "false"; }

// Texts keep to one line: a line break reads "\n", a backslash "\\".
std::string OneLine(const std::string& text) {
    // Escaping the backslash too keeps the result unambiguous: a real line break becomes a
    // backslash and an n, while a text that already held those two characters comes out with two
    // backslashes before the n.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string ColorText(const Color& c) { return Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a); }

std::string RectText(const Rect& r) { return Num(r.x) + "," + Num(r.y) + "," + Num(r.w) + "," + Num(r.h); }

// A null link needs its own word, because ScenePath gives an empty string for null and the line
// would end in a bare arrow.
std::string ObjectText(const SceneObject* o) { return o ? "->" + ScenePath(o) : "null"; }

const char* FillName(FillMethod m) {
    switch (m) {
        case FillMethod::None:
            return "None";
        case FillMethod::Horizontal:
            return "Horizontal";
        case FillMethod::Vertical:
            return "Vertical";
        case FillMethod::Radial360:
            return "Radial360";
    }
    // Reached only by a value that matches no case. Without a default label, a compiler that warns
    // about unhandled enumerators can point here when FillMethod grows.
    return "?";
}

// Overloaded for HAlign and VAlign, so the label line asks for both halves of its alignment by the
// same name.
const char* AlignName(HAlign a) {
    switch (a) {
        case HAlign::Left:
            return "Left";
        case HAlign::Center:
            return "Center";
        case HAlign::Right:
            return "Right";
    }
    return "?";
}

const char* AlignName(VAlign a) {
    switch (a) {
        case VAlign::Top:
            return "Top";
        case VAlign::Middle:
            return "Middle";
        case VAlign::Bottom:
            return "Bottom";
    }
    return "?";
}

// A field's value as text; an object it points at by its path, so a link to
// another object of the same name is told apart.
std::string ValueText(const Value& value) {
    // get_if tests which type the value holds, not whether the pointer is set: a held null pointer
    // still enters here and reads "null".
    if (auto* o = std::get_if<SceneObject*>(&value.v)) return ObjectText(*o);
    if (auto* list = std::get_if<Value::List>(&value.v)) {
        std::string out = "[";
        // Each element goes through ValueText again, so links inside lists become paths and nested
        // lists work. The comma follows the last element too: two null links read "[null,null,]",
        // an empty list "[]".
        for (const Value& element : *list) out += ValueText(element) + ",";
        return out + "]";
    }
    return OneLine(value.ToText());
}

// What the engine itself draws, plays or runs from its own pieces.
void DescribeWidget(Component& c, std::ostream& out) {
    const char* indent = "    ";
    // The casts are separate tests, not a chain, and also match classes derived from the widget,
    // so a derived component still gets its base's line. A component that matches none of them
    // writes nothing here.
    if (auto* label = dynamic_cast<Label*>(&c))
        out << indent << "label text=" << OneLine(label->text) << "\n"
            << indent << "label fontSize=" << Num(label->fontSize)
            << " minFontSize=" << Num(label->minFontSize) << " color=" << ColorText(label->color)
            << " bold=" << Flag(label->bold) << " align=" << AlignName(label->align) << ","
            << AlignName(label->valign) << " wrap=" << Flag(label->wrap)
            << " richText=" << Flag(label->richText) << " raycastTarget=" << Flag(label->raycastTarget)
            << "\n";
    if (auto* image = dynamic_cast<Image*>(&c))
        out << indent << "image sprite=" << image->sprite << " color=" << ColorText(image->color)
            << " fill=" << FillName(image->fillMethod) << "," << Num(image->fillAmount)
            << " raycastTarget=" << Flag(image->raycastTarget)
            << " preserveAspect=" << Flag(image->preserveAspect) << "\n";
    if (auto* button = dynamic_cast<Button*>(&c)) {
        // The onClick entries appear only as a count, so swapping one callback for another leaves
        // this line unchanged. The onClickCalls follow one a line in their stored order, so a
        // changed call does show.
        out << indent << "button interactable=" << Flag(button->interactable)
            << " pressed=" << Flag(button->pressed) << " callbacks=" << button->onClick.size() << "\n";
        for (const std::string& call : button->onClickCalls) out << indent << "button call " << call << "\n";
    }
    // A callback has no text form, so onValueChanged tells only whether one is set.
    if (auto* slider = dynamic_cast<Slider*>(&c))
        out << indent << "slider value=" << Num(slider->value) << " min=" << Num(slider->minValue)
            << " max=" << Num(slider->maxValue) << " interactable=" << Flag(slider->interactable)
            << " onValueChanged=" << Flag(static_cast<bool>(slider->onValueChanged)) << "\n";
    if (auto* bar = dynamic_cast<Scrollbar*>(&c))
        out << indent << "scrollbar value=" << Num(bar->value) << " size=" << Num(bar->size) << "\n";
    // The scrollbar is a component, so the link names the object it sits on. The null test must
    // come first, as Object() is called through that pointer.
    if (auto* scroll = dynamic_cast<ScrollRect*>(&c))
        out << indent << "scrollrect content=" << ObjectText(scroll->content) << " verticalScrollbar="
            << ObjectText(scroll->verticalScrollbar ? &scroll->verticalScrollbar->Object() : nullptr)
            << " wheelStep=" << Num(scroll->wheelStep) << "\n";
    if (auto* shake = dynamic_cast<RefusalShake*>(&c))
        out << indent << "refusalshake seconds=" << Num(shake->seconds)
            << " amplitude=" << Num(shake->amplitude) << " cycles=" << Num(shake->cycles)
            << " offsetX=" << Num(shake->offsetX) << "\n";
    if (auto* group = dynamic_cast<CanvasGroup*>(&c))
        out << indent << "canvasgroup alpha=" << Num(group->alpha)
            << " interactable=" << Flag(group->interactable)
            << " blocksRaycasts=" << Flag(group->blocksRaycasts) << "\n";
    // For motion only its presence is written, not what it holds.
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&c))
        out << indent << "sprite sprite=" << sprite->sprite << " color=" << ColorText(sprite->color)
            << " sortingOrder=" << sprite->sortingOrder << " flipX=" << Flag(sprite->flipX)
            << " width=" << Num(sprite->width) << " pivot=" << Num(sprite->pivot.x) << ","
            << Num(sprite->pivot.y) << " pixelsPerUnit=" << Num(sprite->pixelsPerUnit)
            << " pictureAnchor=" << Flag(sprite->pictureAnchor)
            << " motion=" << Flag(sprite->motion != nullptr) << "\n";
    if (auto* camera = dynamic_cast<Camera*>(&c))
        out << indent << "camera orthographicSize=" << Num(camera->orthographicSize)
            << " viewport=" << RectText(camera->viewport) << " isMain=" << Flag(camera->isMain)
            << " background=" << ColorText(camera->background)
            << " backgroundSprite=" << camera->backgroundSprite << "\n";
    if (auto* iso = dynamic_cast<IsoObject*>(&c))
        out << indent << "iso at=" << Num(iso->isoX) << "," << Num(iso->isoY) << "," << Num(iso->isoZ)
            << " triggerSize=" << Num(iso->triggerSize) << " trigger=" << Flag(iso->trigger) << "\n";
    if (auto* audio = dynamic_cast<AudioSource*>(&c))
        out << indent << "audio clip=" << audio->clip << " loop=" << Flag(audio->loop)
            << " playing=" << Flag(audio->IsPlaying()) << " mute=" << Flag(audio->Mute())
            << " pitch=" << Num(audio->Pitch()) << "\n";
}

// Writes the heading line, then the widget's lines, then the registered fields. The index keeps
// two components of one class on the same object apart. Fields are looked up by ClassName, and a
// class the registry does not know simply gets no field lines.
void DescribeComponent(Component& c, size_t index, std::ostream& out) {
    out << "  component " << index << " " << c.ClassName() << " enabled=" << Flag(c.Enabled()) << "\n";
    DescribeWidget(c, out);
    // Every field a tool can read, one a line.
    if (const ClassInfo* info = Registry::Get().Find(c.ClassName()))
        for (const auto& [name, field] : info->fields)
            out << "    field " << name << "=" << ValueText(field.get(c)) << "\n";
}

}  // namespace

std::string ScenePath(const SceneObject* o) {
    std::string path;
    // Climbs from the object to its root, putting each parent in front. For the header's example
    // the path grows from "ExitPanel#1" to "Popups#4/ExitPanel#1" and then gains "Canvas#0/"; the
    // first step adds no slash because the path is still empty. The sibling index tells equal
    // names apart, but it also means that reordering siblings changes their paths and those of
    // everything below them. A null object skips the loop and gives an empty string.
    for (; o; o = o->Parent())
        path = o->name + "#" + std::to_string(o->SiblingIndex()) + (path.empty() ? "" : "/" + path);
    return path;
}

// Writes the object, then its components, then each child's whole subtree, so a parent's lines
// come before its children's. Nothing is skipped for being inactive or about to be destroyed; the
// heading line marks such objects instead.
void DumpObject(SceneObject& o, std::ostream& out) {
    // The words "carried" and "destroying" are added only when they apply, so the line of an
    // ordinary object ends with its rotation.
    out << "object " << ScenePath(&o) << " active=" << (o.ActiveSelf() ? "on" : "off") << " tag=" << o.tag
        << " layer=" << o.layer << " ui=" << Flag(o.isUI) << " rect=" << RectText(o.rect)
        << " pos=" << Num(o.position.x) << "," << Num(o.position.y) << "," << Num(o.position.z)
        << " scale=" << Num(o.scale.x) << "," << Num(o.scale.y) << " rot=" << Num(o.rotation)
        << (o.CarriedOver() ? " carried" : "") << (o.Destroying() ? " destroying" : "") << "\n";
    size_t index = 0;
    for (const auto& c : o.Components()) DescribeComponent(*c, index++, out);
    for (size_t i = 0; i < o.ChildCount(); ++i) DumpObject(*o.GetChild(i), out);
}

void DumpScene(Engine& engine, std::ostream& out) {
    // Time goes through FormatDouble because Num takes a float, which could drop digits. Two dumps
    // taken at different times differ in this line even when the objects match.
    out << "scene " << engine.SceneName() << " time=" << FormatDouble(engine.Time()) << "\n";
    for (const auto& root : engine.Roots()) DumpObject(*root, out);
}

// Runs the stream overload, so both forms give the same text.
std::string DumpScene(Engine& engine) {
    std::ostringstream out;
    DumpScene(engine, out);
    return out.str();
}

}  // namespace grovanta
