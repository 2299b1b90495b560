/*
 * Turns the TOML files of a scene into objects and components of an engine. Text becomes plain
 * value trees, then entries in written order with their templates unrolled, and the whole is
 * checked against the class registry before the engine is touched; building relies on those checks
 * and looks things up without testing again. References wait on a list that is retried between
 * parts and settled at the end. The list points into the description, which must therefore outlive
 * the build. Checked descriptions are reused within a run and, through the scene cache, between
 * runs, so parsing, checks and kept format have to change together.
 */
#include "platform/SceneFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneCache.h"
#include "platform/Widgets.h"

namespace grovanta::platform {

// ---------------------------------------------------------------------------
// The loader reads every file into plain entries first (objects, components
// added to earlier objects, service connections, prefabs), expands the
// templates, checks every name, and only then builds. Building keeps the
// files' order exactly: objects and components are made in the order their
// entries are written, so the frame order is what the files say.

namespace {

// A value of a scene file, with the line it was written on.
// A scene holds tens of thousands of these, read back from the kept copy at
// every start: the small members go together, so each node takes 104 bytes.
struct Node {
    // The numbers of these kinds go into the kept copy, and its reader refuses any above Table.
    // Table has to stay last, and a change of order needs a new kKeptFormat. Only the member that
    // belongs to `kind` carries a value; the others keep their defaults.
    enum Kind : uint8_t { None, Bool, Int, Double, String, List, Table } kind = None;
    bool b = false;
    uint32_t line = 0;
    int64_t i = 0;
    double d = 0;
    std::string s;
    std::vector<Node> list;
    // Only declared here, because a Field contains a Node and Node is not complete yet. A vector
    // may be declared with such a type as long as the type is complete before the vector is used.
    struct Field;
    std::vector<Field> table;  // in the order written

    const Node* Get(std::string_view key) const;
};

// A struct of its own, not a std::pair, for clang: see FieldInput::Named.
struct Node::Field {
    std::string first;
    Node second;
};

// A plain search in written order, which suits tables of a few keys. A node that is no table has
// an empty one and so gives nullptr. The pointer leads into this node and is lost when its table
// changes.
const Node* Node::Get(std::string_view key) const {
    for (auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

uint32_t LineOf(const toml::node& n) { return n.source().begin.line; }

// value_exact converts nothing, so 1 stays an Int and 1.0 a Double. A TOML date or time matches no
// branch and keeps the kind None, which ToInputWith refuses as a field's value.
Node FromToml(const toml::node& n) {
    Node out;
    out.line = LineOf(n);
    if (auto v = n.value_exact<bool>()) {
        out.kind = Node::Bool, out.b = *v;
    } else if (auto v = n.value_exact<int64_t>()) {
        out.kind = Node::Int, out.i = *v;
    } else if (auto v = n.value_exact<double>()) {
        out.kind = Node::Double, out.d = *v;
    } else if (auto v = n.value_exact<std::string>()) {
        out.kind = Node::String, out.s = *v;
    } else if (auto* a = n.as_array()) {
        out.kind = Node::List;
        for (const toml::node& e : *a) out.list.push_back(FromToml(e));
    } else if (auto* t = n.as_table()) {
        out.kind = Node::Table;
        // Keys on one line compare equal in the sort below and stay in toml++'s order: `{ step =
        // 1, first = 2 }` on a single line gives `first` before `step`.
        for (auto&& [k, v] : *t) out.table.push_back({std::string(k.str()), FromToml(v)});
        // toml++ keeps keys sorted; the file's order is the order written.
        std::stable_sort(out.table.begin(), out.table.end(),
                         [](auto& a, auto& b) { return a.second.line < b.second.line; });
    }
    return out;
}

// Marked noreturn, so that after a guard like `if (!x) Throw(...)` the compiler knows `x` is set.
[[noreturn]] void Throw(const std::string& file, uint32_t line, const std::string& reason) {
    throw DataFileError(file, line, reason);
}

// A component as a file describes it.
struct ComponentEntry {
    std::string cls;
    uint32_t line = 0;
    // Everything the table holds besides its class, in written order; plain fields are assigned in
    // that order too.
    std::vector<std::pair<std::string, Node>> fields;
};

// One entry of a part, in the order written.
struct Entry {
    // Stored by number in the kept copy, whose reader takes Service as the highest value, so
    // Service has to stay last.
    enum Kind { Object, AddComponent, SetFields, Service } kind = Object;
    std::string file;
    uint32_t line = 0;
    std::string path;  // Object: the object's path; AddComponent: the object it goes on
    Node props;        // the entry's own keys (Object: active, rect, ...; Service: link, component)
    // An Object has none or several, AddComponent and SetFields have exactly one, which the checks
    // read as components[0], and a Service has none.
    std::vector<ComponentEntry> components;
};

struct Prefab {
    std::string name, file;
    uint32_t line = 0;
    std::vector<Entry> entries;  // paths relative to the parent it is made under
};

// Exactly one of `file` and `step` is set. `entries` is filled for a data part and stays empty for
// a step, while `makes` tells the checks what the step's code will have made.
struct Part {
    std::string file;  // a data part, or
    std::string step;  // a step of code
    std::string layer = "scenes";
    std::vector<std::string> makes;  // paths a step makes, which later parts may name
    uint32_t line = 0;
    std::vector<Entry> entries;
};

// Holds no pointer into an engine, so one description can be built from again and again. Once Read
// returns it, no entry carries a `count` any more.
struct SceneDescription {
    std::string scene;
    std::string folderFile;  // "scenes/<scene>/scene.toml"
    std::vector<Part> parts;
    std::map<std::string, Prefab> prefabs;
};

// `siblingIndex` puts an object at that place among its parent's children as
// it is made (one drawn behind the others made before it), where the order of
// making must stay that of the frame steps.
const std::set<std::string> kObjectKeys = {"path",  "active",   "ui",   "rect",      "position",
                                           "scale", "rotation", "tag",  "layer",     "carryOver",
                                           "count", "index",    "vars", "component", "siblingIndex"};

// ---------------------------------------------------------------------------
// Reading

std::vector<ComponentEntry> ReadComponents(const std::string& file, const Node& entry) {
    std::vector<ComponentEntry> out;
    const Node* list = entry.Get("component");
    if (!list) return out;
    if (list->kind != Node::List) Throw(file, list->line, "\"component\" is a list of tables ([[object.component]])");
    for (const Node& c : list->list) {
        if (c.kind != Node::Table) Throw(file, c.line, "a component is a table");
        ComponentEntry ce;
        ce.line = c.line;
        const Node* cls = c.Get("class");
        if (!cls || cls->kind != Node::String || cls->s.empty())
            Throw(file, c.line, "a component needs \"class\", the name of its class");
        ce.cls = cls->s;
        // Until the class is found, errors point at the table; from here on they point at the line
        // that names the class.
        ce.line = cls->line;
        for (auto& [k, v] : c.table)
            if (k != "class") ce.fields.emplace_back(k, v);
        out.push_back(std::move(ce));
    }
    return out;
}

// An error points at the value when it is there but is no text or is empty, and at the table when
// the key is missing.
std::string NeedText(const std::string& file, const Node& t, const char* key) {
    const Node* n = t.Get(key);
    if (!n || n->kind != Node::String || n->s.empty())
        Throw(file, n ? n->line : t.line, std::string("\"") + key + "\" is missing or not a text");
    return n->s;
}

// Reads a part when `allowOthers` is true and a prefab when it is false. A prefab may hold only
// its name, objects and components, so fields, services and further prefabs are refused inside it.
std::vector<Entry> ReadEntries(const std::string& file, const Node& root, const char* objectsKey,
                               bool allowOthers) {
    std::vector<Entry> out;
    for (auto& [key, value] : root.table) {
        const bool objects = key == objectsKey;
        // A prefab adds components to its own objects too, after making others.
        const bool adds = key == "component" || (allowOthers && key == "fields");
        const bool services = allowOthers && key == "service";
        if (!objects && !adds && !services) {
            // Passed over here and not refused, because Read takes the prefabs from the same root
            // itself.
            if (allowOthers && key == "prefab") continue;
            if (!allowOthers && key == "name") continue;  // a prefab's own name
            Throw(file, value.line,
                  allowOthers ? "unknown entry \"" + key +
                                    "\" (a part holds [[object]], [[component]], "
                                    "[[fields]], [[service]] and [[prefab]])"
                              : "unknown entry \"" + key + "\" (a prefab holds [[prefab.object]] and [[prefab.component]])");
        }
        if (value.kind != Node::List) Throw(file, value.line, "\"" + key + "\" is a list of tables ([[" + key + "]])");
        for (const Node& t : value.list) {
            if (t.kind != Node::Table) Throw(file, t.line, "an entry is a table");
            Entry e;
            e.file = file;
            e.line = t.line;
            if (objects) {
                e.kind = Entry::Object;
                e.path = NeedText(file, t, "path");
                for (auto& [k, v] : t.table)
                    if (!kObjectKeys.count(k)) Throw(file, v.line, "unknown key \"" + k + "\" of an object");
                e.components = ReadComponents(file, t);
                // The line of the key that names the entry is used for errors and for the order
                // below, as it is for the other kinds of entry.
                if (const Node* p = t.Get("path")) e.line = p->line;
            } else if (adds) {
                // [[component]] adds a component to an object made before; [[fields]]
                // sets fields of a component another part made.
                const bool sets = key == "fields";
                const char* onKey = sets ? "of" : "on";
                e.kind = sets ? Entry::SetFields : Entry::AddComponent;
                e.path = NeedText(file, t, onKey);
                ComponentEntry ce;
                ce.cls = NeedText(file, t, "class");
                ce.line = t.Get("class")->line;
                for (auto& [k, v] : t.table)
                    if (k != "class" && k != onKey) ce.fields.emplace_back(k, v);
                e.components.push_back(std::move(ce));
                e.line = t.Get(onKey)->line;
            } else {
                e.kind = Entry::Service;
                NeedText(file, t, "link");
                NeedText(file, t, "component");
                for (auto& [k, v] : t.table)
                    if (k != "link" && k != "component") Throw(file, v.line, "unknown key \"" + k + "\" of a service");
                e.line = t.Get("link")->line;
            }
            // The entry keeps its table so that later steps can read keys such as `rect`, `count`
            // or `link`. An object's component list is taken out again, since it has already been
            // read into `components`.
            e.props = t;
            if (objects)
                e.props.table.erase(std::remove_if(e.props.table.begin(), e.props.table.end(),
                                               [](auto& kv) { return kv.first == "component"; }),
                                e.props.table.end());
            out.push_back(std::move(e));
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.line < b.line; });
    return out;
}

// A syntax error of toml++ is turned into the same error type as the other faults of a data file,
// with its file and line.
Node ParseText(const std::string& text, const std::string& name) {
    try {
        toml::table t = toml::parse(text, name);
        return FromToml(t);
    } catch (const toml::parse_error& e) {
        Throw(name, e.source().begin.line, std::string(e.description()));
    }
}

using FileSource = std::function<std::string(const std::string& name, const std::string& shownAs)>;

std::vector<Entry> ExpandTemplates(std::vector<Entry> in);

// `source` hides where the text comes from, the data folder or a map held by the caller. A step is
// looked up while reading, so steps of code have to be registered before a scene that names them
// is read.
SceneDescription Read(const std::string& scene, const FileSource& source) {
    SceneDescription d;
    d.scene = scene;
    d.folderFile = "scenes/" + scene + "/scene.toml";
    Node top = ParseText(source("scene.toml", d.folderFile), d.folderFile);
    for (auto& [k, v] : top.table)
        if (k != "parts") Throw(d.folderFile, v.line, "unknown key \"" + k + "\" (scene.toml lists its \"parts\")");
    const Node* parts = top.Get("parts");
    if (!parts || parts->kind != Node::List || parts->list.empty())
        Throw(d.folderFile, top.line, "\"parts\" must list the scene's parts");
    std::set<std::string> seenFiles;
    for (const Node& p : parts->list) {
        Part part;
        part.line = p.line;
        // A bare text is the short form of `{ file = "..." }`, with the default layer.
        if (p.kind == Node::String) {
            part.file = p.s;
        } else if (p.kind == Node::Table) {
            for (auto& [k, v] : p.table) {
                if (k == "file" && v.kind == Node::String)
                    part.file = v.s;
                else if (k == "step" && v.kind == Node::String)
                    part.step = v.s;
                else if (k == "layer" && v.kind == Node::String)
                    part.layer = v.s;
                else if (k == "makes" && v.kind == Node::List) {
                    for (const Node& m : v.list) {
                        if (m.kind != Node::String || m.s.empty() || m.s[0] != '/')
                            Throw(d.folderFile, m.line, "\"makes\" lists absolute paths (\"/World/Board\")");
                        part.makes.push_back(m.s);
                    }
                } else
                    Throw(d.folderFile, v.line, "unknown or mistyped key \"" + k + "\" of a part");
            }
        } else {
            Throw(d.folderFile, p.line, "a part is a file name or a table {file = ..., layer = ...}");
        }
        // Both empty means neither was given and both filled means two were; the two cases compare
        // equal and are refused together.
        if (part.file.empty() == part.step.empty())
            Throw(d.folderFile, p.line, "a part names either a \"file\" or a \"step\"");
        const auto& layers = SceneLayers();
        if (std::find(layers.begin(), layers.end(), part.layer) == layers.end())
            Throw(d.folderFile, p.line, "unknown layer \"" + part.layer + "\"");
        if (!part.step.empty()) {
            if (!HasSceneStep(part.step)) Throw(d.folderFile, p.line, "no step of code named \"" + part.step + "\"");
        } else {
            // A name with a slash or \"..\" in it could lead out of the scene's folder, and KeyOf
            // hashes only that folder and the text tables.
            if (part.file.find('/') != std::string::npos || part.file.find("..") != std::string::npos)
                Throw(d.folderFile, p.line, "a part is a file of the scene's own folder: \"" + part.file + "\"");
            if (!seenFiles.insert(part.file).second)
                Throw(d.folderFile, p.line, "part \"" + part.file + "\" is listed twice");
            const std::string shown = "scenes/" + scene + "/" + part.file;
            Node root = ParseText(source(part.file, shown), shown);
            part.entries = ReadEntries(shown, root, "object", true);
            if (const Node* prefabs = root.Get("prefab")) {
                if (prefabs->kind != Node::List) Throw(shown, prefabs->line, "\"prefab\" is a list of tables");
                for (const Node& t : prefabs->list) {
                    Prefab pf;
                    pf.file = shown;
                    pf.line = t.line;
                    pf.name = NeedText(shown, t, "name");
                    for (auto& [k, v] : t.table)
                        if (k != "name" && k != "object" && k != "component")
                            Throw(shown, v.line, "unknown key \"" + k + "\" of a prefab");
                    pf.entries = ReadEntries(shown, t, "object", false);
                    if (pf.entries.empty()) Throw(shown, t.line, "prefab \"" + pf.name + "\" makes no object");
                    // Prefab names are shared by the whole scene, so the same name in two
                    // different parts clashes as well.
                    if (d.prefabs.count(pf.name)) Throw(shown, t.line, "prefab \"" + pf.name + "\" is defined twice");
                    d.prefabs.emplace(pf.name, std::move(pf));
                }
            }
        }
        d.parts.push_back(std::move(part));
    }
    // Templates are expanded once: checking and every build read the copies.
    for (Part& part : d.parts) part.entries = ExpandTemplates(std::move(part.entries));
    // A prefab's entries are unrolled by the same code, so `count` works on its relative paths
    // too.
    for (auto& [name, prefab] : d.prefabs) prefab.entries = ExpandTemplates(std::move(prefab.entries));
    return d;
}

// ---------------------------------------------------------------------------
// Templates: an object with `count = N` repeats, with everything written
// below it (entries whose path starts with its own), N times; "{i}" in a text
// is the index (or "{i+1}", "{3*i+j+1}" with an outer template's "i", "{i:A}"
// as a letter), `{ each = [...] }` a value per index and
// `{ first = ..., step = ..., wrap = W, rowStep = ... }` a number or list of
// numbers that moves on with the index. `vars = { name = [...] }` gives each
// copy a text or number of its own, written "{name}" in paths and texts, for
// copies named by what they are rather than by number ("BlueBtnx1",
// "RedBtnx1") or placed by a list no step describes (the board's tiles in the
// order new trees take them); a text that is only "{name}" of a number is the
// number itself. Components added to the template's own object are copied
// with it.

// One "{...}" of a text in the pass of the template whose copy number is
// `var` = value. The group is a sum of products of whole numbers and copy
// names ("i", "3*i+j+1"), with ":A" after it for a letter (A for 0). A group
// that does not name `var` is left as it is; one that still names an outer
// template's copy keeps the numbers known so far, for the pass of that copy.
std::optional<std::string> Rewrite(const std::string& group, const std::string& var, int64_t value) {
    // An example with two templates: the outer pass with i = 1 turns "3*i+j+1" into "{3*1+j+1}",
    // still in braces because j is open. The inner pass with j = 2 then finds no open name and
    // gives 3 + 2 + 1 = 6.
    std::string expr = group;
    char letter = 0;
    // "i:A" is split into the expression "i" and the letter 'A', whose case later picks capital or
    // small letters. The size test makes sure that something is left in front of the colon.
    if (expr.size() > 2 && expr[expr.size() - 2] == ':' &&
        std::isalpha(static_cast<unsigned char>(expr.back()))) {
        letter = expr.back();
        expr.resize(expr.size() - 2);
    }
    std::string rewritten;
    bool named = false, open = false;
    // `sum` holds the finished terms, `product` the term being read and `sign` the sign that goes
    // before it.
    int64_t sum = 0, product = 1, sign = 1;
    size_t k = 0;
    // Factors and operators have to take turns, which this flag enforces: a group such as "+i" or
    // "i j" is no expression and gives nullopt.
    bool wantFactor = true;
    while (k < expr.size()) {
        const char c = expr[k];
        if (wantFactor) {
            int64_t factor = 0;
            if (std::isdigit(static_cast<unsigned char>(c))) {
                size_t end = expr.find_first_not_of("0123456789", k);
                if (end == std::string::npos) end = expr.size();
                factor = std::stoll(expr.substr(k, end - k));
                rewritten += expr.substr(k, end - k);
                k = end;
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                size_t end = k;
                while (end < expr.size() &&
                       (std::isalnum(static_cast<unsigned char>(expr[end])) || expr[end] == '_'))
                    ++end;
                const std::string name = expr.substr(k, end - k);
                if (name == var) {
                    named = true;
                    factor = value;
                    rewritten += std::to_string(value);
                } else {
                    // The name may belong to another template or to `vars`. Its factor stays 0,
                    // which does no harm because an open group returns the rewritten text and not
                    // the sum.
                    open = true;
                    rewritten += name;
                }
                k = end;
            } else {
                return std::nullopt;
            }
            product *= factor;
            wantFactor = false;
        } else if (c == '*' || c == '+' || c == '-') {
            // A plus or minus closes the term before it, while a star goes on with it. For
            // "3*1+2-1" the sum is 3 at the plus, 5 at the minus and 4 after the last term is
            // added below.
            if (c != '*') sum += sign * product, product = 1, sign = c == '+' ? 1 : -1;
            rewritten += c;
            wantFactor = true;
            ++k;
        } else {
            return std::nullopt;
        }
    }
    // A group that ends in an operator or never names this copy is left to the caller, so braces
    // meant for something else survive the pass.
    if (wantFactor || !named) return std::nullopt;
    if (open) return "{" + rewritten + (letter ? std::string(":") + letter : "") + "}";
    sum += sign * product;
    // With ":A" the number 2 becomes "C", with ":a" it becomes "c". A number outside 0 to 25 has
    // no letter and is written in digits.
    if (letter && sum >= 0 && sum < 26)
        return std::string(1, static_cast<char>((std::isupper(letter) ? 'A' : 'a') + sum));
    return std::to_string(sum);
}

// One pass from left to right that does not look again at what it has put in. With i = 2,
// "Row{i}/Cell{j}" becomes "Row2/Cell{j}". An opening brace without a closing one ends the search,
// and the rest is copied as it is.
std::string Substitute(const std::string& text, const std::string& var, int64_t value) {
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t at = text.find('{', pos);
        if (at == std::string::npos) break;
        const size_t close = text.find('}', at);
        if (close == std::string::npos) break;
        out += text.substr(pos, at - pos);
        if (auto r = Rewrite(text.substr(at + 1, close - at - 1), var, value))
            out += *r;
        else
            out += text.substr(at, close - at + 1);
        pos = close + 1;
    }
    return out + text.substr(pos);
}

bool IsNumber(const Node& n) { return n.kind == Node::Int || n.kind == Node::Double; }
double NumberOf(const Node& n) { return n.kind == Node::Int ? static_cast<double>(n.i) : n.d; }

// One copy of a template: its number, and the texts its `vars` give it.
struct Copy {
    std::string var;
    // `index` runs from 0 to `count` - 1. The count goes along so that `each` can be tested for
    // one value per copy.
    int64_t index = 0, count = 0;
    std::vector<std::pair<std::string, std::string>> vars;  // "{name}" -> this copy's text
    // For the entries of a template inside this one: their texts take this
    // copy's number, but their stepped and per-copy values move with their own.
    bool textsOnly = false;
    std::vector<std::pair<std::string, Node>> numbers;      // the vars that are numbers

    // The copy's number is filled in first and then its `vars`. The search goes on behind each
    // inserted value, so a value that contains its own "{name}" cannot keep the loop running for
    // ever.
    std::string Apply(const std::string& text) const {
        std::string out = Substitute(text, var, index);
        for (const auto& [name, value] : vars) {
            const std::string key = "{" + name + "}";
            for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
                out.replace(at, key.size(), value);
        }
        return out;
    }
};

// Gives the value one copy gets and leaves the original as it is, since the following copies are
// made from it too. A flag or a plain number is the same in each copy.
Node Expand(const Node& n, const std::string& file, const Copy& copy) {
    const int64_t index = copy.index, count = copy.count;
    switch (n.kind) {
        case Node::String: {
            // Only a text that is nothing but "{name}" becomes the number, with its type kept. In
            // "Tile{name}" the digits are put into the text by Apply instead.
            for (const auto& [name, number] : copy.numbers)
                if (n.s == "{" + name + "}") {
                    Node out = number;
                    // Errors should point at the place where the name is used, not at the list in
                    // `vars`.
                    out.line = n.line;
                    return out;
                }
            Node out = n;
            out.s = copy.Apply(n.s);
            return out;
        }
        case Node::List: {
            Node out = n;
            for (Node& e : out.list) e = Expand(e, file, copy);
            return out;
        }
        case Node::Table: {
            // The `each` and `first` tables of an inner template count that template's own copies.
            // In the outer pass they are kept whole and just their texts are filled in; the inner
            // pass works them out.
            if (copy.textsOnly) {
                Node out = n;
                for (auto& [k, v] : out.table) v = Expand(v, file, copy);
                return out;
            }
            // Counts as a value per copy only when `each` is the table's sole key. With a count of
            // 3, `{ each = [10, 20, 40] }` gives copy 1 the value 20.
            if (const Node* each = n.Get("each"); each && n.table.size() == 1) {
                if (each->kind != Node::List || static_cast<int64_t>(each->list.size()) != count)
                    Throw(file, each->line, "\"each\" needs one value per copy (" + std::to_string(count) + ")");
                return each->list[static_cast<size_t>(index)];
            }
            if (const Node* first = n.Get("first")) {
                for (auto& [k, v] : n.table)
                    if (k != "first" && k != "step" && k != "wrap" && k != "rowStep")
                        Throw(file, v.line, "unknown key \"" + k + "\" of a stepped value");
                const Node* step = n.Get("step");
                const Node* wrap = n.Get("wrap");
                const Node* rowStep = n.Get("rowStep");
                // 0 stands for no wrap. A `wrap` that is given but unusable also ends up as 0,
                // which is how the next line tells it from a missing one.
                int64_t w = wrap && wrap->kind == Node::Int && wrap->i > 0 ? wrap->i : 0;
                if (wrap && !w) Throw(file, wrap->line, "\"wrap\" is a whole number above 0");
                // With wrap = 3, index 7 is column 1 of row 2, so the value moves by one `step`
                // and two `rowStep`s. Without a wrap the index is the column and the row stays 0.
                const int64_t col = w ? index % w : index, row = w ? index / w : 0;
                // Moves one number: `base` is `first` itself or its element `k`, and `s` and `rs`
                // are the steps along the column and the row.
                auto move = [&](const Node& base, const Node* s, const Node* rs, size_t k) {
                    auto part = [&](const Node* x) -> double {
                        if (!x) return 0;
                        // A single number as step moves just the first element: `first = [0, 5]`
                        // with `step = 10` gives [20, 5] at index 2. A list of steps that is too
                        // short leaves the remaining elements where they are.
                        if (IsNumber(*x)) return k == 0 ? NumberOf(*x) : 0;
                        if (x->kind == Node::List && k < x->list.size() && IsNumber(x->list[k]))
                            return NumberOf(x->list[k]);
                        if (x->kind == Node::List && k >= x->list.size()) return 0;
                        Throw(file, x->line, "a step is a number or a list of numbers");
                    };
                    if (!IsNumber(base)) Throw(file, base.line, "\"first\" is a number or a list of numbers");
                    Node out = base;
                    double v = NumberOf(base) + part(s) * static_cast<double>(col) + part(rs) * static_cast<double>(row);
                    // A whole number stays an Int as long as the result is whole, so fields that
                    // need an Int still get one. From first = 1 with step = 0.5, copy 1 gets the
                    // Double 1.5 and copy 2 the Int 2.
                    if (base.kind == Node::Int && v == static_cast<double>(static_cast<int64_t>(v)))
                        out.i = static_cast<int64_t>(v);
                    else
                        out.kind = Node::Double, out.d = v;
                    return out;
                };
                if (first->kind == Node::List) {
                    Node out = *first;
                    for (size_t k = 0; k < out.list.size(); ++k) out.list[k] = move(first->list[k], step, rowStep, k);
                    return out;
                }
                return move(*first, step, rowStep, 0);
            }
            Node out = n;
            for (auto& [k, v] : out.table) v = Expand(v, file, copy);
            return out;
        }
        default:
            return n;
    }
}

// The slash must follow directly, so "/Tree2" is not below "/Tree". A path is not below itself
// either.
bool Below(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// One past the last entry a template at `i` takes: every entry that follows
// and is written below it, and the components added to it after some of its
// children.
size_t TemplateEnd(const std::vector<Entry>& in, size_t i) {
    // Compares the paths as written, with their "{i}" still in them. The block ends at the first
    // entry that does not belong, so a child written after an unrelated entry is no longer part of
    // the template. A service has no path and therefore ends it as well.
    size_t end = i + 1;
    while (end < in.size() && (Below(in[end].path, in[i].path) ||
                               (in[end].kind == Entry::AddComponent && in[end].path == in[i].path)))
        ++end;
    return end;
}

// Writes a whole block for copy 0, then one for copy 1, and so on, which fixes the order in which
// the objects are made. Entries outside a template are moved across as they are.
std::vector<Entry> ExpandTemplates(std::vector<Entry> in) {
    std::vector<Entry> out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        Entry& e = in[i];
        const Node* count = e.kind == Entry::Object ? e.props.Get("count") : nullptr;
        if (!count) {
            out.push_back(std::move(e));
            continue;
        }
        if (count->kind != Node::Int || count->i < 1 || count->i > 10000)
            Throw(e.file, count->line, "\"count\" is a whole number from 1 to 10000");
        // An inner template needs an `index` name different from the outer one's. With the same
        // name, the outer pass would already have filled in the inner groups with its own number.
        std::string var = "i";
        if (const Node* index = e.props.Get("index")) {
            if (index->kind != Node::String || index->s.empty())
                Throw(e.file, index->line, "\"index\" names the copy's number in texts (\"i\", \"j\")");
            var = index->s;
        }
        // Points into the template's entry in `in`. That entry is copied and never moved from
        // while the copies are made, so the pointers hold.
        std::vector<std::pair<std::string, const Node*>> vars;
        if (const Node* v = e.props.Get("vars")) {
            if (v->kind != Node::Table)
                Throw(e.file, v->line, "\"vars\" is a table of lists, one text per copy");
            for (const auto& [name, list] : v->table) {
                const bool texts = list.kind == Node::List &&
                                   std::all_of(list.list.begin(), list.list.end(), [](const Node& x) {
                                       return x.kind == Node::String || IsNumber(x);
                                   });
                if (!texts || static_cast<int64_t>(list.list.size()) != count->i)
                    Throw(e.file, list.line,
                          "\"vars." + name + "\" needs one text or number per copy (" +
                              std::to_string(count->i) + ")");
                vars.emplace_back(name, &list);
            }
        }
        const size_t end = TemplateEnd(in, i);
        // The entries of templates inside this one.
        std::vector<bool> inner(end - i, false);
        // Marks each inner template's head together with all it takes, at its offset from `i`.
        // These entries get `atInner` below, so their own stepped values are left for the
        // recursive call.
        for (size_t j = i + 1; j < end; ++j)
            if (in[j].kind == Entry::Object && in[j].props.Get("count"))
                for (size_t n = j, innerEnd = TemplateEnd(in, j); n < innerEnd; ++n) inner[n - i] = true;
        for (int64_t k = 0; k < count->i; ++k) {
            Copy at{var, k, count->i, {}, false, {}};
            for (const auto& [name, list] : vars) {
                const Node& value = list->list[static_cast<size_t>(k)];
                if (value.kind == Node::String) {
                    at.vars.emplace_back(name, value.s);
                } else {
                    // The text form is for use inside longer texts, where 2.5 gives "2.5" and 2.0
                    // gives "2". The number itself is kept beside it with its type and precision,
                    // for texts that are just its name.
                    std::ostringstream text;
                    if (value.kind == Node::Int)
                        text << value.i;
                    else
                        text << value.d;
                    at.vars.emplace_back(name, text.str());
                    at.numbers.emplace_back(name, value);
                }
            }
            Copy atInner = at;
            atInner.textsOnly = true;
            std::vector<Entry> copy;
            for (size_t j = i; j < end; ++j) {
                Entry c = in[j];
                const Copy& here = inner[j - i] ? atInner : at;
                // Paths take this copy's number and `vars` in inner entries too; otherwise the
                // inner objects of different copies would share one path.
                c.path = at.Apply(c.path);
                if (j == i) {
                    // Without its `count` the head is an ordinary object. If it kept the key, the
                    // recursive call below would expand it again without end.
                    c.props.table.erase(std::remove_if(c.props.table.begin(), c.props.table.end(),
                                                       [](auto& kv) {
                                                           return kv.first == "count" ||
                                                                  kv.first == "index" || kv.first == "vars";
                                                       }),
                                        c.props.table.end());
                }
                for (auto& [key, v] : c.props.table)
                    if (key != "path") v = Expand(v, c.file, here);
                for (ComponentEntry& ce : c.components)
                    for (auto& [key, v] : ce.fields) v = Expand(v, c.file, here);
                copy.push_back(std::move(c));
            }
            // Inner templates are unrolled one copy of the outer at a time: an outer count of 3
            // around an inner count of 4 makes 12 inner objects, four after each outer one.
            for (Entry& c : ExpandTemplates(std::move(copy))) out.push_back(std::move(c));
        }
        // The loop's own increment then lands on the first entry behind the template.
        i = end - 1;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Paths and references

std::string ParentOf(const std::string& path) {
    // "/A/B" gives "/A". For "/A" and for a bare "A" the result is empty, which the callers take
    // as having no parent object in the path.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Siblings of one name (a floating text's three "Icon"s) are told apart as the
// dump writes them: "Icon#1" is the child at place 1 of its parent, named "Icon".
// The place, or -1 when the last name of `path` carries none.
int ChildPlaceOf(const std::string& path) {
    // "/Text/Icon#1" gives 1. "/Text#1/Icon" gives -1 because the mark is on an earlier name, and
    // so do "Icon#" and "Icon#x", which have no number after it.
    const size_t hash = path.rfind('#'), slash = path.rfind('/');
    if (hash == std::string::npos || (slash != std::string::npos && hash < slash) ||
        hash + 1 == path.size() || path.find_first_not_of("0123456789", hash + 1) != std::string::npos)
        return -1;
    return std::stoi(path.substr(hash + 1));
}

// The path with every "#place" taken off its names.
std::string WithoutPlaces(const std::string& path) {
    // Works name by name, so places are taken off in the middle too: "/A#0/B#2/C" becomes
    // "/A/B/C".
    std::string out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string name = path.substr(start, end - start);
        if (ChildPlaceOf(name) >= 0) name = name.substr(0, name.rfind('#'));
        out += name;
        if (end == path.size()) break;
        out += '/';
        start = end + 1;
    }
    return out;
}

// `find` for a path that may name a child by its place ("/Text/Icon#1").
SceneObject* FindPlaced(const std::string& path,
                        const std::function<SceneObject*(const std::string&)>& find) {
    // The exact path is tried first, so an object whose real name contains '#' is still found.
    if (SceneObject* o = find(path)) return o;
    const int place = ChildPlaceOf(path);
    const size_t slash = path.rfind('/');
    if (place < 0 || slash == std::string::npos || slash == 0) return nullptr;
    // The parent is looked up by the same rules, so it may carry a place of its own, as in
    // "/A#0/B#1".
    SceneObject* parent = FindPlaced(path.substr(0, slash), find);
    if (!parent || static_cast<size_t>(place) >= parent->ChildCount()) return nullptr;
    SceneObject* child = parent->GetChild(static_cast<size_t>(place));
    const std::string name = path.substr(slash + 1);
    // The place counts all children of the parent, not just those of this name. The name must fit
    // as well, so a changed order gives nullptr and not some other child.
    return child->name == name.substr(0, name.rfind('#')) ? child : nullptr;
}

// "@/a/b:Class", "@./c", "@../d:Class" → the absolute path and the class, from `base`.
struct Reference {
    std::string path, cls;
};
// Two kinds of nullopt: with `error` untouched the text is no reference at all, with `error` set
// it is one that cannot be read. Callers that need a reference have to handle both.
std::optional<Reference> ReadReference(const std::string& text, const std::string& base, std::string& error) {
    if (text.size() < 2 || text[0] != '@') return std::nullopt;
    std::string body = text.substr(1);
    Reference r;
    if (size_t colon = body.rfind(':'); colon != std::string::npos) {
        r.cls = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    if (body.empty()) return error = "a reference names a path", std::nullopt;
    if (body[0] == '/') {
        r.path = body;
    } else {
        // From "/Menu/Btn", "@./Icon:Image" leads to "/Menu/Btn/Icon", "@../Title" to
        // "/Menu/Title" and "@." to the object itself. Several "../" in a row climb one level
        // each.
        std::string at = base;
        std::string rest = body;
        while (true) {
            // A bare "." or ".." gets a slash so that the two prefix tests below cover it.
            if (rest == "." || rest == "..") rest += "/";
            if (rest.rfind("./", 0) == 0) {
                rest = rest.substr(2);
            } else if (rest.rfind("../", 0) == 0) {
                // From "/A", "@../B" is the root object "/B", since one step up leaves an empty
                // path. A second "../" has nothing left to climb and is refused.
                if (at.empty() || at == "/") return error = "\"" + text + "\" leaves the scene", std::nullopt;
                at = ParentOf(at);
                rest = rest.substr(3);
            } else {
                break;
            }
        }
        if (body[0] != '.') return error = "a reference starts with \"@/\", \"@./\" or \"@../\"", std::nullopt;
        r.path = rest.empty() ? at : at + "/" + rest;
    }
    while (r.path.size() > 1 && r.path.back() == '/') r.path.pop_back();
    return r;
}

// What the build lends the reading of a value: the prefabs a maker makes, the hooks.
struct Shared {
    // The prefabs are copied from the description. The makers handed to components hold this
    // struct through a shared_ptr, so they can still make a prefab after the build has returned.
    std::map<std::string, Prefab> prefabs;
    SceneHooks hooks;
};

// `waitingFor`, when given, gets the path of a reference that names nothing yet.
FieldInput ToInputWith(const Node& n, const std::string& base,
                       const std::function<SceneObject*(const std::string&)>& find,
                       const std::shared_ptr<const Shared>& keep, std::string& error,
                       std::string* waitingFor = nullptr);

// ---------------------------------------------------------------------------
// Checking and building share one walk over the entries.

// The value, its base and its file are the description's own, which outlives the build.
struct PendingReference {
    // A bare pointer: the component must still exist when the reference is retried, which can be
    // as late as the end of the build.
    Component* component;
    const ClassInfo::Field* field;
    const std::string* cls;
    const std::string* fieldName;
    const Node* value;
    const std::string* base;  // the path references start from
    const std::string* file;
    uint32_t line;
    // The path of the first reference that named nothing at the last try: until
    // it names something the whole value cannot, so a retry asks only that.
    std::string waitingFor;

    [[noreturn]] void Fail(const std::string& error) const {
        Throw(*file, line, *cls + "." + *fieldName + ": " + error);
    }
};

// Checks a whole description and throws at the first fault; it makes no objects. Run collects the
// known paths in members that it does not clear, so a Builder is made for one run.
class Builder {
  public:
    Builder(const SceneDescription& d, const SceneHooks& hooks) : d_(d), hooks_(hooks) {}

    void Run();

  private:
    void CheckComponent(const Entry& e, const ComponentEntry& ce, const Part& part, const std::string& objectPath,
                        bool existing = false);
    void CheckValue(const Entry& e, const ComponentEntry& ce, const std::string& field, const ClassInfo::Field& f,
                    const Node& v, const std::string& objectPath);
    // A path with places counts as known when it is known without them: "/Text/Icon#1" passes if
    // "/Text/Icon" is made. Whether a child stands at that place shows only in the build.
    bool Known(const std::string& path) const {
        if (known_.count(path) > 0 || UnderMade(path)) return true;
        const std::string plain = WithoutPlaces(path);
        return plain != path && Known(plain);
    }
    // What a step of code makes below its stated paths cannot be seen before the code runs, so any
    // path below one of them is accepted here.
    bool UnderMade(const std::string& path) const {
        for (const std::string& m : made_)
            if (path == m || Below(path, m)) return true;
        return false;
    }

    const SceneDescription& d_;
    const SceneHooks& hooks_;
    std::set<std::string> known_;  // paths the files make
    std::map<std::string, std::set<std::string>> classesAt_;  // the classes the files put on each of them
    std::vector<std::string> made_;  // paths steps make

  public:
    const SceneDescription& Description() const { return d_; }
    const SceneHooks& Hooks() const { return hooks_; }
};

// What a layer may name: its own classes and those of the layers below it.
bool LayerSees(const std::string& layer, const std::string& classLayer) {
    // With the order of SceneLayers, a part in "ui" may name classes of "core" but not of
    // "forest". A class layer missing from the list ranks above all the others and is refused,
    // while a class with no layer is open to everyone.
    const auto& layers = SceneLayers();
    auto rank = [&](const std::string& l) {
        return std::find(layers.begin(), layers.end(), l) - layers.begin();
    };
    return classLayer.empty() || rank(classLayer) <= rank(layer);
}

void Builder::CheckValue(const Entry& e, const ComponentEntry& ce, const std::string& field, const ClassInfo::Field& f,
                         const Node& v, const std::string& objectPath) {
    auto fail = [&](uint32_t line, const std::string& why) {
        Throw(e.file, line, ce.cls + "." + field + ": " + why);
    };
    // References: each one must name an object the scene makes, and a class the registry knows.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        // Lists are walked to any depth, so each reference in a list is tested and reported with
        // the line it stands on.
        if (n.kind == Node::List) {
            for (const Node& x : n.list) walk(x);
            return;
        }
        if (n.kind != Node::String) return;
        if (n.s.size() > 1 && n.s[0] == '@') {
            // A text of more than one character that starts with '@' is taken as a reference even
            // where the field holds plain values, and is refused there.
            if (!f.holdsReferences) fail(n.line, "holds no objects, but is given the reference \"" + n.s + "\"");
            std::string error;
            auto r = ReadReference(n.s, objectPath, error);
            if (!r) fail(n.line, error);
            if (!Known(r->path)) fail(n.line, "the reference \"" + n.s + "\" names nothing (" + r->path + ")");
            if (!r->cls.empty() && !Registry::Get().Find(r->cls))
                fail(n.line, "the reference \"" + n.s + "\" names the unknown class " + r->cls);
        } else if (n.s.size() > 1 && n.s[0] == '&') {
            // `&Name` stands for a prefab; Read has gathered the prefabs of all parts by now, so
            // one may be used before the part that defines it.
            if (!d_.prefabs.count(n.s.substr(1))) fail(n.line, "no prefab named \"" + n.s.substr(1) + "\"");
        } else if (f.holdsReferences && !n.s.empty()) {
            // An empty text passes, so a reference field can be left empty on purpose.
            fail(n.line, "expects a reference (\"@/path\", \"@./child\"), got \"" + n.s + "\"");
        }
    };
    walk(v);
    // Texts and pictures the widgets show; the calls a button makes.
    if (ce.cls == "Label" && field == "text" && v.kind == Node::String && v.s.size() > 1 && v.s[0] == '$' &&
        v.s[1] != '$') {
        // A hook that is not set skips its check, so a caller without text tables can still have
        // the rest of the scene checked.
        if (hooks_.hasText && !hooks_.hasText(v.s.substr(1))) fail(v.line, "no text \"" + v.s.substr(1) + "\" in the tables");
    }
    const bool picture = (field == "sprite" && (ce.cls == "Image" || ce.cls == "SpriteRenderer")) ||
                         (field == "backgroundSprite" && ce.cls == "Camera");
    if (picture && v.kind == Node::String && !v.s.empty() && hooks_.hasPicture && !hooks_.hasPicture(v.s))
        fail(v.line, "no picture \"" + v.s + "\"");
    // A plain value is tried on a value of the field's type, so a text where a
    // number goes is found before anything is built.
    if (!f.holdsReferences && f.check && !(ce.cls == "Label" && field == "text")) {
        std::string error;
        // Read as the build reads it; a plain field holds no reference, so nothing is looked up.
        FieldInput in = ToInputWith(v, objectPath, [](const std::string&) -> SceneObject* { return nullptr; }, nullptr, error);
        if (error.empty()) f.check(in, error);
        if (!error.empty()) fail(v.line, error);
    }
    if (ce.cls == "Button" && field == "onClickCalls") {
        if (v.kind != Node::List) fail(v.line, "is a list of calls (\"Class.Operation\")");
        for (const Node& c : v.list) {
            if (c.kind != Node::String) fail(c.line, "a call is a text \"Class.Operation [argument…]\"");
            // "Shop[2].Open 5" is cut at the space to "Shop[2].Open", split at its last dot and
            // freed of the bracket, which leaves class "Shop" and operation "Open". The argument
            // and what is in the brackets are not checked here.
            std::string target = c.s.substr(0, c.s.find(' '));
            size_t dot = target.rfind('.');
            if (dot == std::string::npos) fail(c.line, "\"" + c.s + "\" is not Class.Operation");
            std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
            if (size_t b = cls.find('['); b != std::string::npos) cls = cls.substr(0, b);
            const ClassInfo* info = Registry::Get().Find(cls);
            if (!info) fail(c.line, "\"" + c.s + "\" calls the unknown class " + cls);
            if (!info->ops.count(op)) fail(c.line, "\"" + c.s + "\" calls the unknown operation " + cls + "." + op);
        }
    }
}

void Builder::CheckComponent(const Entry& e, const ComponentEntry& ce, const Part& part, const std::string& objectPath,
                             bool existing) {
    const ClassInfo* info = Registry::Get().Find(ce.cls);
    if (!info) Throw(e.file, ce.line, "unknown class " + ce.cls);
    // An entry that sets fields of a component made elsewhere needs no `create`, so classes that
    // just code can make may be adjusted from a file.
    if (!existing && !info->create) Throw(e.file, ce.line, "class " + ce.cls + " cannot be made by a scene file");
    const std::string classLayer = LayerOfSource(info->source);
    if (!LayerSees(part.layer, classLayer))
        Throw(e.file, ce.line,
              "class " + ce.cls + " belongs to the layer \"" + classLayer + "\", above this part's \"" + part.layer + "\"");
    for (auto& [name, value] : ce.fields) {
        // The build fetches fields with at() and calls `assign` without a test; it can do so
        // because unknown and read-only fields stop here.
        auto it = info->fields.find(name);
        if (it == info->fields.end()) Throw(e.file, value.line, "unknown field " + ce.cls + "." + name);
        if (!it->second.assign) Throw(e.file, value.line, "field " + ce.cls + "." + name + " cannot be set by a scene file");
        CheckValue(e, ce, name, it->second, value, objectPath);
    }
}

// The first walk goes through the parts in order and collects paths, so a parent has to come
// before its children. The second checks values against the full set, and the prefabs follow with
// paths of their own.
void Builder::Run() {
    // First every part is checked, with nothing built; then built.
    for (const Part& part : d_.parts) {
        if (!part.step.empty()) {
            // Counts from this part on: an object in an earlier part cannot use a path of this
            // step as its parent.
            for (const std::string& m : part.makes) made_.push_back(m);
            continue;
        }
        const std::vector<Entry>& entries = part.entries;
        for (const Entry& e : entries) {
            if (e.kind == Entry::Object) {
                if (e.path.empty() || e.path[0] != '/' || e.path.back() == '/' || e.path.find("//") != std::string::npos)
                    Throw(e.file, e.line, "an object's path is absolute: \"/Parent/Name\", got \"" + e.path + "\"");
                const std::string parent = ParentOf(e.path);
                if (!parent.empty() && !Known(parent))
                    Throw(e.file, e.line, "the parent of \"" + e.path + "\" is made nowhere before it");
                known_.insert(e.path);
                for (const ComponentEntry& ce : e.components) classesAt_[e.path].insert(ce.cls);
            } else if (e.kind == Entry::AddComponent || e.kind == Entry::SetFields) {
                // An object made by a step of code is not in `known_`, so the test below cannot
                // judge its classes. If the component is missing there, AddComponents reports it
                // during the build.
                if (e.kind == Entry::AddComponent) classesAt_[e.path].insert(e.components[0].cls);
                // A component the files make must be made before its fields are set.
                if (e.kind == Entry::SetFields && known_.count(e.path) &&
                    !classesAt_[e.path].count(e.components[0].cls))
                    Throw(e.file, e.line, "\"of\": object \"" + e.path + "\" has no " + e.components[0].cls);
                if (!Known(e.path))
                    Throw(e.file, e.line,
                          std::string(e.kind == Entry::SetFields ? "\"of\"" : "\"on\"") + ": no object \"" + e.path +
                              "\" is made before this");
            }
        }
    }
    // Now that every path is known, the values (references may point forward).
    for (const Part& part : d_.parts) {
        const std::vector<Entry>& entries = part.entries;
        for (const Entry& e : entries) {
            if (e.kind == Entry::Service) {
                const Node* link = e.props.Get("link");
                const Node* comp = e.props.Get("component");
                if (hooks_.isService && !hooks_.isService(link->s))
                    Throw(e.file, link->line, "no service link named \"" + link->s + "\"");
                std::string error;
                auto r = ReadReference(comp->s, "/", error);
                // `error` is empty when the text does not start with '@' at all, hence the message
                // of its own for that case.
                if (!r) Throw(e.file, comp->line, error.empty() ? "\"component\" is a reference \"@/path:Class\"" : error);
                if (!Known(r->path)) Throw(e.file, comp->line, "the reference \"" + comp->s + "\" names nothing");
                continue;
            }
            if (e.kind == Entry::Object) {
                for (auto& [k, v] : e.props.table) {
                    // `k` and `v` are structured bindings, which a C++17 lambda cannot capture by
                    // name; the init-captures give it references to them.
                    auto numbers = [&, &k = k, &v = v](size_t n) {
                        if (v.kind != Node::List || v.list.size() != n ||
                            !std::all_of(v.list.begin(), v.list.end(), IsNumber))
                            Throw(e.file, v.line, "\"" + k + "\" is a list of " + std::to_string(n) + " numbers");
                    };
                    // SetObjectProps reads list elements, flags and numbers without testing them,
                    // so the shape of each key it uses must be settled here. A new object key
                    // needs a check here as well as its place there.
                    if (k == "rect") numbers(4);
                    else if (k == "position") numbers(3);
                    else if (k == "scale") numbers(2);
                    else if ((k == "active" || k == "ui" || k == "carryOver") && v.kind != Node::Bool)
                        Throw(e.file, v.line, "\"" + k + "\" is true or false");
                    else if ((k == "rotation") && !IsNumber(v)) Throw(e.file, v.line, "\"rotation\" is a number");
                    else if (k == "layer" && v.kind != Node::Int) Throw(e.file, v.line, "\"layer\" is a whole number");
                    else if (k == "siblingIndex" && (v.kind != Node::Int || v.i < 0))
                        Throw(e.file, v.line, "\"siblingIndex\" is a whole number from 0");
                    else if (k == "tag" && v.kind != Node::String) Throw(e.file, v.line, "\"tag\" is a text");
                }
            }
            for (const ComponentEntry& ce : e.components) CheckComponent(e, ce, part, e.path, e.kind == Entry::SetFields);
        }
    }
    // Prefabs are checked as the layer "scenes", whatever layer the part that defines them has.
    for (auto& [name, prefab] : d_.prefabs) {
        Part part;
        part.layer = "scenes";
        std::set<std::string> local;
        for (const Entry& e : prefab.entries) {
            // `local` fills up in written order, so a component cannot be added to an object of
            // the prefab that comes later.
            if (e.kind == Entry::AddComponent && !local.count(e.path))
                Throw(e.file, e.line, "\"on\": no object \"" + e.path + "\" of the prefab is made before this");
            if (e.kind != Entry::Object) continue;
            if (e.path.empty() || e.path[0] == '/')
                Throw(e.file, e.line, "a prefab's paths are relative to where it is made: \"Tree/TreeAni\"");
            const std::string parent = ParentOf(e.path);
            if (!parent.empty() && !local.count(parent))
                Throw(e.file, e.line, "the parent of \"" + e.path + "\" is made nowhere before it");
            local.insert(e.path);
        }
        // A prefab's references stay inside it; they are checked against its own paths.
        std::set<std::string> saved = known_;
        // The paths get a leading slash because references resolve to absolute ones: from
        // "/Tree/Ani", "@../Leaf" is "/Tree/Leaf". MakePrefab takes the slash off again when it
        // looks one up.
        for (const std::string& p : local) known_.insert("/" + p);
        for (const Entry& e : prefab.entries)
            for (const ComponentEntry& ce : e.components) CheckComponent(e, ce, part, "/" + e.path);
        // Puts the scene's own paths back, so that the paths of one prefab do not count as known
        // in the next.
        known_ = std::move(saved);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Steps of code

namespace {
// Made at first use, so a step may be registered from another file's static initialiser, whatever
// order those run in.
std::map<std::string, SceneStep>& Steps() {
    static std::map<std::string, SceneStep> steps;
    return steps;
}
}  // namespace

// Registering a name again replaces the earlier step.
void RegisterSceneStep(const std::string& name, SceneStep step) { Steps()[name] = std::move(step); }
bool HasSceneStep(const std::string& name) { return Steps().count(name) > 0; }

// Paths made under a name are answered from the map. Others are searched for in the tree at each
// call and the find is not stored, so the answer follows what the tree holds at that moment.
SceneObject* SceneBuild::FindObject(std::string_view path) const {
    auto it = paths_.find(path);
    if (it != paths_.end()) return it->second;
    // Made by a step of code: found by its names from the roots down, the first of a name.
    if (path.size() < 2 || path[0] != '/') return nullptr;
    std::string_view rest = path.substr(1);
    const size_t slash = rest.find('/');
    // Without a slash the count is npos and the whole rest is the root's name.
    const std::string_view rootName = rest.substr(0, slash);
    SceneObject* at = nullptr;
    for (auto& root : engine_.Roots())
        if (!root->Destroying() && root->name == rootName) {
            at = root.get();
            break;
        }
    if (at && slash != std::string_view::npos) at = at->Find(rest.substr(slash + 1));
    return at;
}

// For callers that cannot go on without the object: Missing throws, so the result is never null.
// FindObject is the one to use where absence is a normal answer.
SceneObject* SceneBuild::Object(std::string_view path) const {
    if (SceneObject* o = FindObject(path)) return o;
    Missing(path, "object");
}

void SceneBuild::Missing(std::string_view path, const char* what) const {
    throw DataFileError("scenes/" + scene_ + "/scene.toml", 0,
                        "a step of code asks for the " + std::string(what) + " at \"" + std::string(path) +
                            "\", which no part before it makes");
}

// The parent must exist already, or Object throws. If a path is used twice, the map keeps the
// first object under it, although the second is made too.
SceneObject* SceneBuild::Create(std::string_view path) {
    std::string p(path);
    std::string parent = ParentOf(p);
    SceneObject* parentObject = parent.empty() ? nullptr : Object(parent);
    SceneObject* o = engine_.CreateObject(NameOf(p), parentObject);
    paths_.emplace(p, o);
    return o;
}

// ---------------------------------------------------------------------------
// Building

namespace {


void BuildList(Engine& engine, const std::vector<Entry>& entries,
               const std::function<SceneObject*(const std::string&)>& find,
               const std::function<void(const std::string&, SceneObject*)>& name,
               const std::function<SceneObject*(const std::string&)>& parentOf, const Shared& shared,
               const std::shared_ptr<const Shared>& keep, std::vector<PendingReference>& pending);

// Each call makes a fresh set of objects under `parent` and returns the first one made. `shared`
// is handed on to the values read here, so a prefab whose fields name other prefabs keeps those
// available as well.
SceneObject* MakePrefab(const std::shared_ptr<const Shared>& shared, const std::string& prefabName, Engine& engine,
                        SceneObject* parent) {
    const Prefab& prefab = shared->prefabs.at(prefabName);
    std::map<std::string, SceneObject*> paths;
    SceneObject* root = nullptr;
    std::vector<PendingReference> pending;
    // A relative reference comes out as "Tree/Ani", because it starts from the entry's relative
    // path, and one from the top as "/Tree/Ani". Dropping the slash brings both to the form used
    // as key.
    const std::function<SceneObject*(const std::string&)> byPath = [&](const std::string& p) -> SceneObject* {
        // References inside a prefab are written from its own objects ("@./", "@../").
        auto it = paths.find(p.size() > 1 && p[0] == '/' ? p.substr(1) : p);
        return it == paths.end() ? nullptr : it->second;
    };
    auto find = [&](const std::string& p) { return FindPlaced(p, byPath); };
    auto name = [&](const std::string& p, SceneObject* o) {
        paths.emplace(p, o);
        // The first entry of a prefab is therefore its root, and the caller gets this object.
        if (!root) root = o;
    };
    auto parentOf = [&](const std::string& p) -> SceneObject* {
        std::string parentPath = ParentOf(p);
        // A path without a slash goes directly under the object the caller gave. For the others
        // at() finds the parent, as the checks made sure that it comes first.
        return parentPath.empty() ? parent : paths.at(parentPath);
    };
    BuildList(engine, prefab.entries, find, name, parentOf, *shared, shared, pending);
    // There is a single try and no waiting: all objects of the prefab exist by now, so a reference
    // that still names nothing never will.
    for (PendingReference& r : pending) {
        std::string error;
        FieldInput in = ToInputWith(*r.value, *r.base, find, shared, error);
        if (!error.empty() || !r.field->assign(*r.component, in, error)) r.Fail(error);
    }
    return root;
}

// On a failure `error` is set and the result is incomplete, so callers test `error` before they
// use the value. Lists and tables stop at their first bad element.
FieldInput ToInputWith(const Node& n, const std::string& base,
                       const std::function<SceneObject*(const std::string&)>& find,
                       const std::shared_ptr<const Shared>& keep, std::string& error,
                       std::string* waitingFor) {
    FieldInput in;
    switch (n.kind) {
        case Node::Bool: in.v = n.b; break;
        case Node::Int: in.v = n.i; break;
        case Node::Double: in.v = n.d; break;
        case Node::String: {
            if (n.s.size() > 1 && n.s[0] == '@') {
                auto r = ReadReference(n.s, base, error);
                if (!r) return in;
                SceneObject* o = find(r->path);
                if (!o) {
                    error = "the reference \"" + n.s + "\" names nothing";
                    // The absolute path is passed out, not the text, so a retry can ask for it
                    // without reading the reference again.
                    if (waitingFor) *waitingFor = std::move(r->path);
                    return in;
                }
                in.v = o;
                // The class is just carried along beside the object; no component is looked for at
                // this point.
                in.componentClass = r->cls;
            } else if (n.s.size() > 1 && n.s[0] == '&') {
                std::string prefab = n.s.substr(1);
                // Nothing is made yet. The lambda holds `keep` by value, so the prefabs and hooks
                // live as long as the field that stores this maker.
                in.v = FieldInput::Maker([keep, prefab](Engine& e, SceneObject* parent) {
                    return MakePrefab(keep, prefab, e, parent);
                });
            } else if (n.s.rfind("$$", 0) == 0) {
                // A doubled dollar stands for one: "$$5" becomes the text "$5" and is not taken
                // for the name of a text.
                in.v = n.s.substr(1);
            } else {
                in.v = n.s;
            }
            break;
        }
        case Node::List: {
            std::vector<FieldInput> list;
            for (const Node& e : n.list) {
                list.push_back(ToInputWith(e, base, find, keep, error, waitingFor));
                if (!error.empty()) return in;
            }
            in.v = std::move(list);
            break;
        }
        case Node::Table: {
            FieldInput::Table table;
            for (const auto& [k, v] : n.table) {
                table.push_back({k, ToInputWith(v, base, find, keep, error, waitingFor)});
                if (!error.empty()) return in;
            }
            in.v = std::move(table);
            break;
        }
        default:
            // Reached for the kind None, for example a TOML date.
            error = "a value is a flag, a number, a text or a list";
    }
    return in;
}

// Decides whether a field has to wait until more objects exist. A prefab written `&Name` does not
// count, since its maker looks up no object when it is stored.
bool HoldsReferenceText(const Node& n) {
    if (n.kind == Node::String) return n.s.size() > 1 && (n.s[0] == '@');
    if (n.kind == Node::List)
        return std::any_of(n.list.begin(), n.list.end(), [](const Node& x) { return HoldsReferenceText(x); });
    return false;
}

// `objectPath` must be a string that lives as long as the description, because a waiting reference
// keeps its address; the callers pass the entry's own path. The same holds for the class, field
// name and value.
void AddComponents(SceneObject* o, const Entry& e, const std::string& objectPath, const Shared& shared,
                   const std::shared_ptr<const Shared>& keep,
                   const std::function<SceneObject*(const std::string&)>& find,
                   std::vector<PendingReference>& pending) {
    for (const ComponentEntry& ce : e.components) {
        const ClassInfo* info = Registry::Get().Find(ce.cls);
        Component* c = nullptr;
        if (e.kind == Entry::SetFields) {
            // When an object has several components of the class, the fields go to the first.
            for (auto& existing : o->Components())
                if (ce.cls == existing->ClassName()) {
                    c = existing.get();
                    break;
                }
            if (!c) Throw(e.file, e.line, "\"of\": object \"" + e.path + "\" has no " + ce.cls);
        } else {
            c = info->create(*o);
        }
        for (auto& [name, value] : ce.fields) {
            const ClassInfo::Field& f = info->fields.at(name);
            // A reference waits even when its object exists already. A component therefore gets
            // its plain fields first and its references once the entries of the part are built.
            if (f.holdsReferences && HoldsReferenceText(value)) {
                pending.push_back({c, &f, &ce.cls, &name, &value, &objectPath, &e.file, value.line, {}});
                continue;
            }
            // A label that names a text shows it in the language of the moment and follows a change.
            if (ce.cls == "Label" && name == "text" && value.kind == Node::String && value.s.size() > 1 &&
                value.s[0] == '$' && value.s[1] != '$') {
                // Without the hook the label shows the bare name of the text, which keeps a scene
                // buildable where no text tables are loaded.
                if (shared.hooks.bindText)
                    shared.hooks.bindText(static_cast<Label&>(*c), value.s.substr(1));
                else
                    static_cast<Label*>(c)->text = value.s.substr(1);
                continue;
            }
            std::string error;
            FieldInput in = ToInputWith(value, objectPath, find, keep, error);
            if (!error.empty() || !f.assign(*c, in, error)) Throw(e.file, value.line, ce.cls + "." + name + ": " + error);
        }
    }
}

// The keys take effect in written order. `rect` also switches `isUI` on, so `ui = false` has to
// stand on a line after it to win. `active` is not handled here but by BuildList, once the whole
// list is made.
void SetObjectProps(SceneObject* o, const Entry& e) {
    for (auto& [k, v] : e.props.table) {
        auto num = [&v = v](size_t i) { return static_cast<float>(NumberOf(v.list[i])); };
        if (k == "rect") {
            o->isUI = true;
            o->rect = {num(0), num(1), num(2), num(3)};
        } else if (k == "position") {
            o->position = {num(0), num(1), num(2)};
        } else if (k == "scale") {
            o->scale = {num(0), num(1)};
        } else if (k == "rotation") {
            o->rotation = static_cast<float>(NumberOf(v));
        } else if (k == "ui") {
            o->isUI = v.b;
        } else if (k == "tag") {
            o->tag = v.s;
        } else if (k == "layer") {
            o->layer = static_cast<int>(v.i);
        } else if (k == "carryOver" && v.b) {
            // `carryOver = false` does nothing, as not being carried over is simply not asking for
            // it.
            o->CarryOver();
        } else if (k == "siblingIndex") {
            // Runs while just the siblings written earlier exist: 0 puts the object in front of
            // those, and later ones are added after this.
            o->SetSiblingIndex(static_cast<size_t>(v.i));
        }
    }
}

// Used for a part as well as for a prefab; the three functions passed in decide how paths are
// looked up, stored and given a parent. Service entries are passed over, because LoadDescription
// connects them after the list is built.
void BuildList(Engine& engine, const std::vector<Entry>& entries,
               const std::function<SceneObject*(const std::string&)>& find,
               const std::function<void(const std::string&, SceneObject*)>& name,
               const std::function<SceneObject*(const std::string&)>& parentOf, const Shared& shared,
               const std::shared_ptr<const Shared>& keep, std::vector<PendingReference>& pending) {
    std::vector<std::pair<SceneObject*, bool>> inactive;
    for (const Entry& e : entries) {
        if (e.kind == Entry::Object) {
            SceneObject* parent = parentOf(e.path);
            SceneObject* o = engine.CreateObject(NameOf(e.path), parent);
            // The path is stored before the components are added, so values read for them can
            // already find their own object.
            name(e.path, o);
            SetObjectProps(o, e);
            AddComponents(o, e, e.path, shared, keep, find, pending);
            if (const Node* active = e.props.Get("active"); active && !active->b) inactive.emplace_back(o, false);
        } else if (e.kind == Entry::AddComponent || e.kind == Entry::SetFields) {
            SceneObject* o = find(e.path);
            if (!o) Throw(e.file, e.line, "no object \"" + e.path + "\"");
            AddComponents(o, e, e.path, shared, keep, find, pending);
        }
    }
    // Objects written inactive are switched off once their part is made, so
    // the whole part is made the same way whatever the order of its entries.
    for (auto& [o, on] : inactive) o->SetActive(on);
}

}  // namespace

namespace {

// Builds a checked description part by part, in order. Faults that only show with real objects,
// such as a place with no child, throw from here, and what was built up to then is not taken back.
void LoadDescription(Engine& engine, const SceneDescription& d, const SceneHooks& hooks) {
    // A copy with shared ownership, since makers stored in components may run long after this
    // function has returned.
    auto shared = std::make_shared<Shared>();
    shared->prefabs = d.prefabs;
    shared->hooks = hooks;
    SceneBuild scene(engine, d.scene);
    const std::function<SceneObject*(const std::string&)> byPath = [&](const std::string& p) {
        return scene.FindObject(p);
    };
    auto find = [&](const std::string& p) { return FindPlaced(p, byPath); };
    auto name = [&](const std::string& p, SceneObject* o) { scene.Name(p, o); };
    auto parentOf = [&](const std::string& p) -> SceneObject* {
        std::string parent = ParentOf(p);
        return parent.empty() ? nullptr : scene.Object(parent);
    };
    std::vector<PendingReference> pending;
    // Tries the waiting references. Unless `final` is set, one whose object does not exist yet
    // stays on the list; in the final try it is an error with its file and line.
    auto resolve = [&](bool final) {
        std::vector<PendingReference> still;
        for (PendingReference& r : pending) {
            // Asks for the one path that was missing last time before the whole value is read
            // again, which keeps the retries after each part cheap for long lists.
            if (!final && !r.waitingFor.empty() && !find(r.waitingFor)) {
                still.push_back(std::move(r));
                continue;
            }
            std::string error;
            // Cleared so that this try can note another path: in a list of two, the first may
            // exist by now while the second is still missing.
            r.waitingFor.clear();
            FieldInput in = ToInputWith(*r.value, *r.base, find, shared, error, &r.waitingFor);
            if (!error.empty()) {
                if (!final) {
                    still.push_back(std::move(r));
                    continue;
                }
                r.Fail(error);
            }
            // Once the objects are all found, a value the field does not accept is an error at
            // once, since waiting would not change it.
            if (!r.field->assign(*r.component, in, error)) r.Fail(error);
        }
        pending = std::move(still);
    };
    for (const Part& part : d.parts) {
        if (!part.step.empty()) {
            // The references that can be set are set before the step runs, so its code sees the
            // components of earlier parts connected as far as possible.
            resolve(false);
            Steps().at(part.step)(scene);
            continue;
        }
        const std::vector<Entry>& entries = part.entries;
        BuildList(engine, entries, find, name, parentOf, *shared, shared, pending);
        // Services come after all entries of their part, so a link may name an object written
        // below it.
        for (const Entry& e : entries)
            if (e.kind == Entry::Service) {
                const Node* link = e.props.Get("link");
                const Node* comp = e.props.Get("component");
                std::string error;
                auto r = ReadReference(comp->s, "/", error);
                SceneObject* o = r ? scene.FindObject(r->path) : nullptr;
                if (!o) Throw(e.file, comp->line, "the reference \"" + comp->s + "\" names nothing");
                FieldInput ref;
                ref.v = o;
                ref.componentClass = r->cls;
                // The predicate turns no component down; whether its class suits the link is for
                // the hook to say.
                Component* c = detail::ComponentOf(ref, [](Component*) { return true; }, "component", error);
                if (!c) Throw(e.file, comp->line, error);
                if (hooks.connectService && !hooks.connectService(link->s, *c, error))
                    Throw(e.file, link->line, error);
            }
        resolve(false);
    }
    // The last try, with every part and step done: what is missing now is missing for good.
    resolve(true);
}

// The bare name is not needed, as the shown path is also the path under the data folder. The
// parameter stays because the signature has to fit FileSource.
std::string ReadFile(const std::string&, const std::string& shownAs) {
    std::ifstream in(DataPath(shownAs), std::ios::binary);
    if (!in) throw DataFileError(shownAs, 0, "missing (no such file under " + DataDirectory() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files are found by their bare name, such as "scene.toml". The function holds a reference to the
// map, so it must not be used after the map is gone.
FileSource FromTexts(const std::map<std::string, std::string>& files) {
    return [&files](const std::string& name, const std::string& shownAs) -> std::string {
        auto it = files.find(name);
        if (it == files.end()) throw DataFileError(shownAs, 0, "missing");
        return it->second;
    };
}

}  // namespace

// Reads and checks from scratch at every call, with no engine and no cache involved, and returns
// quietly when the scene is in order.
void CheckSceneTexts(const std::string& scene, const std::map<std::string, std::string>& files,
                     const SceneHooks& hooks) {
    SceneDescription d = Read(scene, FromTexts(files));
    Builder(d, hooks).Run();
}

// Nothing is built unless the check has passed, so a faulty text leaves the engine without a
// single object of the scene.
void LoadSceneTexts(Engine& engine, const std::string& scene, const std::map<std::string, std::string>& files,
                    const SceneHooks& hooks) {
    SceneDescription d = Read(scene, FromTexts(files));
    Builder(d, hooks).Run();
    LoadDescription(engine, d, hooks);
}

// Goes to the files themselves even when a kept copy exists, so it reports what they say now.
void CheckSceneFiles(const std::string& scene, const SceneHooks& hooks) {
    SceneDescription d = Read(scene, ReadFile);
    Builder(d, hooks).Run();
}

// ---------------------------------------------------------------------------
// The checked description kept between runs (platform/SceneCache.h)

namespace {

// Changes with anything below that writes or reads a kept description.
constexpr uint32_t kKeptFormat = 1;
// Deeper than any scene file nests; a damaged copy claiming more is refused.
constexpr int kDeepestNode = 64;

// Take has to read exactly what is written here, in the same order. The kind comes first, because
// it decides which bytes follow the line; None has none.
void Put(ByteWriter& w, const Node& n) {
    w.U8(static_cast<uint8_t>(n.kind));
    w.U32(n.line);
    switch (n.kind) {
        case Node::Bool:
            w.U8(n.b ? 1 : 0);
            break;
        case Node::Int:
            w.I64(n.i);
            break;
        case Node::Double:
            w.F64(n.d);
            break;
        case Node::String:
            w.Text(n.s);
            break;
        case Node::List:
            w.U32(static_cast<uint32_t>(n.list.size()));
            for (const Node& e : n.list) Put(w, e);
            break;
        case Node::Table:
            w.U32(static_cast<uint32_t>(n.table.size()));
            for (const auto& [k, v] : n.table) {
                w.Text(k);
                Put(w, v);
            }
            break;
        case Node::None:
            break;
    }
}

// After a failure the reader gives zeros, so kinds come out as None and counts as 0. The recursion
// therefore ends by itself, and the caller tests Ok() once at the end.
void Take(ByteReader& r, Node& n, int depth) {
    const uint8_t kind = r.U8();
    n.line = r.U32();
    // The kind is tested before it is cast, so a damaged byte never becomes an enum value outside
    // the list. The depth limit keeps a crafted or broken nesting from using up the stack.
    if (kind > Node::Table || depth > kDeepestNode) return r.Fail();
    n.kind = static_cast<Node::Kind>(kind);
    switch (n.kind) {
        case Node::Bool:
            n.b = r.U8() != 0;
            break;
        case Node::Int:
            n.i = r.I64();
            break;
        case Node::Double:
            n.d = r.F64();
            break;
        case Node::String:
            n.s = r.Text();
            break;
        case Node::List:
            // The smallest node is a kind of 1 byte and a line of 4, so a count that would need
            // more than the bytes left is refused before memory is taken.
            n.list.resize(r.Count(5));
            for (Node& e : n.list) Take(r, e, depth + 1);
            break;
        case Node::Table:
            // 4 bytes for the length of an empty key and 5 for the smallest node.
            n.table.resize(r.Count(9));
            for (auto& [k, v] : n.table) {
                k = r.Text();
                Take(r, v, depth + 1);
            }
            break;
        case Node::None:
            break;
    }
}

void Put(ByteWriter& w, const std::vector<Entry>& entries) {
    w.U32(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        w.U8(static_cast<uint8_t>(e.kind));
        w.Text(e.file);
        w.U32(e.line);
        w.Text(e.path);
        Put(w, e.props);
        w.U32(static_cast<uint32_t>(e.components.size()));
        for (const ComponentEntry& c : e.components) {
            w.Text(c.cls);
            w.U32(c.line);
            w.U32(static_cast<uint32_t>(c.fields.size()));
            for (const auto& [name, value] : c.fields) {
                w.Text(name);
                Put(w, value);
            }
        }
    }
}

void Take(ByteReader& r, std::vector<Entry>& entries) {
    // A lower bound is enough: even an empty entry takes 22 bytes, 1 for its kind, 4 each for
    // file, line, path and component count, and 5 for its properties.
    entries.resize(r.Count(16));
    for (Entry& e : entries) {
        const uint8_t kind = r.U8();
        if (kind > Entry::Service) return r.Fail();
        e.kind = static_cast<Entry::Kind>(kind);
        e.file = r.Text();
        e.line = r.U32();
        e.path = r.Text();
        Take(r, e.props, 0);
        // An empty class name, a line and a field count take 4 bytes each.
        e.components.resize(r.Count(12));
        for (ComponentEntry& c : e.components) {
            c.cls = r.Text();
            c.line = r.U32();
            c.fields.resize(r.Count(9));
            for (auto& [name, value] : c.fields) {
                name = r.Text();
                Take(r, value, 0);
            }
        }
        // Stops at the first broken entry and leaves the rest empty; the caller sees the failure
        // in the reader.
        if (!r.Ok()) return;
    }
}

// Writes the description after templates are expanded, so loading a kept copy saves that work too.
// The order of the members is the format: Unkeep reads them back one for one.
std::string Keep(const SceneDescription& d) {
    ByteWriter w;
    w.Text(d.scene);
    w.Text(d.folderFile);
    w.U32(static_cast<uint32_t>(d.parts.size()));
    for (const Part& p : d.parts) {
        w.Text(p.file);
        w.Text(p.step);
        w.Text(p.layer);
        w.U32(static_cast<uint32_t>(p.makes.size()));
        for (const std::string& m : p.makes) w.Text(m);
        w.U32(p.line);
        Put(w, p.entries);
    }
    w.U32(static_cast<uint32_t>(d.prefabs.size()));
    for (const auto& [name, prefab] : d.prefabs) {
        w.Text(name);
        w.Text(prefab.file);
        w.U32(prefab.line);
        Put(w, prefab.entries);
    }
    return w.Bytes();
}

// The description a kept copy holds, or nullptr when its bytes do not make one.
std::shared_ptr<SceneDescription> Unkeep(std::string_view bytes, const std::string& scene) {
    ByteReader r(bytes);
    auto d = std::make_shared<SceneDescription>();
    d->scene = r.Text();
    d->folderFile = r.Text();
    // Four length or count fields, a line and the number of entries make at least 24 bytes for a
    // part.
    d->parts.resize(r.Count(24));
    for (Part& p : d->parts) {
        p.file = r.Text();
        p.step = r.Text();
        p.layer = r.Text();
        p.makes.resize(r.Count(4));
        for (std::string& m : p.makes) m = r.Text();
        p.line = r.U32();
        Take(r, p.entries);
        // A step of code the program no longer has cannot be run.
        if (!p.step.empty() && !HasSceneStep(p.step)) r.Fail();
    }
    // Counts down and also stops on a failure, so a broken prefab does not lead to reading the
    // following ones. The least size is 16 bytes: name, file, line and number of entries.
    for (uint32_t n = r.Count(16); n > 0 && r.Ok(); --n) {
        Prefab prefab;
        prefab.name = r.Text();
        prefab.file = r.Text();
        prefab.line = r.U32();
        Take(r, prefab.entries);
        d->prefabs.emplace(prefab.name, std::move(prefab));
    }
    // Bytes left over mean that writer and reader do not agree on the layout, and another scene's
    // name means the copy is not the one asked for; both are treated as having no copy.
    if (!r.Ok() || !r.AtEnd() || d->scene != scene) return nullptr;
    return d;
}

// Everything the checks of a scene depend on: the program (its classes,
// fields, steps and pictures), every file of the scene's folder and the text
// tables. Nullopt when the program has no build id to tell one build from another.
std::optional<uint64_t> KeyOf(const std::string& scene) {
    const std::string& build = ProgramBuildId();
    if (build.empty()) return std::nullopt;
    // The format number is the first seed, so raising it changes every key and old copies are no
    // longer found.
    uint64_t key = HashBytes(build, kKeptFormat);
    key = HashBytes(scene, key);
    for (const std::string& folder : {"scenes/" + scene, std::string("text")}) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(DataPath(folder), ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        // A directory is listed in no fixed order; without sorting, the same files could give a
        // different key at each start.
        std::sort(files.begin(), files.end());
        // The folder's name and its number of files go in too, so a file that moves from one
        // folder to the other changes the key.
        key = HashBytes(folder, key ^ files.size());
        std::string text;
        for (const auto& file : files) {
            // An unreadable file gives no key at all, and the scene is then read and checked
            // without the cache.
            if (!ReadWholeFile(file.string(), text)) return std::nullopt;
            // Name and content are hashed one after the other, so renaming a file counts as a
            // change even when its bytes stay the same.
            key = HashBytes(file.filename().string(), key);
            key = HashBytes(text, key ^ text.size());
        }
    }
    return key;
}

// A kept copy is used without running the checks again: its key stands for the program and data
// they passed with. Anything the checks come to depend on must therefore go into KeyOf.
std::shared_ptr<const SceneDescription> ReadAndCheck(const std::string& scene, const SceneHooks& hooks) {
    std::optional<uint64_t> key;
    // Without a cache folder no file is hashed. An empty `key` from here on means neither reading
    // nor writing a copy.
    if (!SceneCacheFolder().empty()) key = KeyOf(scene);
    // One file for each key, so two builds of the game (or two data folders)
    // each keep their own; a few are kept of each scene.
    constexpr size_t kKeptPerScene = 4;
    // 16 hexadecimal digits and the closing zero. Leading zeros are written, so names have one
    // length: a key of 42 gives "000000000000002a".
    char hex[17] = {};
    if (key) std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*key));
    const std::string prefix = "scene-" + scene + "-", name = prefix + hex + ".bin";
    if (key)
        if (std::optional<std::string> kept = ReadCacheFile(name, *key))
            if (auto d = Unkeep(*kept, scene)) {
                CountSceneCacheHit();
                return d;
            }
    // An error thrown while reading or checking leaves from here, before anything is written, so
    // only descriptions that passed are kept.
    auto d = std::make_shared<SceneDescription>(Read(scene, ReadFile));
    Builder(*d, hooks).Run();
    std::string error;
    // Failing to keep the copy is just logged. The scene is complete and the next start merely has
    // to read its files again.
    if (key && !WriteCacheFile(name, *key, Keep(*d), error))
        LogLine("scene files: the checked scene is not kept for the next start (" + error + ")");
    else if (key)
        PruneCacheFiles(prefix, name, kKeptPerScene);
    return d;
}

}  // namespace

// A scene's files are read and checked once a run: they do not change while
// the game runs, and a return to a scene builds it straight from what was read.
// Between runs the checked description is kept (platform/SceneCache.h) for as
// long as the program and the files stay the same.
void LoadSceneFiles(Engine& engine, const std::string& scene, const SceneHooks& hooks) {
    static std::map<std::string, std::shared_ptr<const SceneDescription>> checked;
    // The data folder is part of the key, so a process that switches folders does not get a scene
    // from the earlier one. The line break keeps the two names apart.
    const std::string key = DataDirectory() + '\n' + scene;
    auto it = checked.find(key);
    // When ReadAndCheck throws, nothing is stored, so the next call for this scene tries the files
    // again.
    if (it == checked.end()) it = checked.emplace(key, ReadAndCheck(scene, hooks)).first;
    LoadDescription(engine, *it->second, hooks);
}

const std::vector<std::string>& SceneLayers() {
    // From the lowest layer to the highest. The place in this list is the rank LayerSees compares,
    // so inserting or moving a name changes what parts may use.
    static const std::vector<std::string> layers = {"platform", "core",     "ui",        "forest", "economy",
                                                    "timers",   "services", "minigames", "scenes", "app"};
    return layers;
}

std::string LayerOfSource(std::string_view source) {
    // The last "src/" counts, so a folder of that name higher up does no harm:
    // "/work/src/game/src/ui/Panel.cpp" gives "ui". A source directly in "src/" has no layer and
    // gives an empty text, which LayerSees lets through for every part.
    size_t at = source.rfind("src/");
    if (at == std::string_view::npos) return "";
    std::string_view rest = source.substr(at + 4);
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return "";
    return std::string(rest.substr(0, slash));
}

}  // namespace grovanta::platform
