#pragma once

#include <iosfwd>
#include <string>

namespace grovanta::platform {
class Engine;
class SceneObject;
class Component;
}  // namespace grovanta::platform

namespace grovanta {

// The live scene as text, one thing a line, so two scenes compare line by
// line: every object in tree order, then each of its components in order with
// what the engine draws or runs from it and every field the registry reads.
//
//   scene Play_01 time=1.5
//   object Canvas#0/Popups#4/ExitPanel#1 active=off tag=Untagged layer=0 ui=true rect=...
//     component 0 Image enabled=true
//       image sprite=UI/Panel color=1,1,1,1 fill=None,1 raycastTarget=true preserveAspect=false
//       field SomeField=3
//
// A field line names its field, so a tool can tell a field that one scene has
// and the other lacks from a value that changed.
void DumpScene(platform::Engine& engine, std::ostream& out);
std::string DumpScene(platform::Engine& engine);
void DumpObject(platform::SceneObject& object, std::ostream& out);

// "Canvas#0/Popups#4/ExitPanel#1": names with their place among their siblings.
std::string ScenePath(const platform::SceneObject* object);

}  // namespace grovanta
