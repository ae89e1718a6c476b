/*
 * Turns the XML text of an animation controller into a shared read-only object and keeps one
 * result per resource path. Loading looks in the cache, then finds the file, reads its bytes and
 * hands the text to the parser. The parser works in a fixed order: parameters, states with their
 * frames and events, then transitions, because transitions hold indexes into the first two lists.
 * Once the root element is accepted, errors are gathered as text instead of stopping at the first,
 * and the serious ones make the result null. The cache belongs to one asset root at a time.
 */
#include "engine/render/AnimatorController.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Xml.h"
#include "engine/core/XmlFields.h"
#include "engine/render/SpriteSheet.h"

namespace engine {
namespace {

// Keys are normalised paths that hold for the stored root. A null value stands for a path that
// failed, so finding a key does not mean there is a controller.
struct Cache {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Cuts at commas, trims spaces, newlines and tabs from both ends of each piece and drops empty
// pieces: "Cell3, ,Cell4," gives Cell3 and Cell4. Frame numbers therefore count the names that
// remain, not the commas.
std::vector<std::string> SplitFrames(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // After a trailing comma start equals the text size. substr accepts that position and gives an
    // empty piece, and the failed search for a comma then ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\n' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n' || piece.back() == '\t'))
            piece.remove_suffix(1);
        if (!piece.empty()) out.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Names must match exactly, case included. On false, op is left as it was.
bool ParseOp(std::string_view s, AnimatorController::Op& op) {
    using Op = AnimatorController::Op;
    static const std::pair<const char*, Op> ops[] = {
        {"greater", Op::Greater}, {"less", Op::Less},   {"equals", Op::Equals},  {"notequals", Op::NotEquals},
        {"true", Op::True},       {"false", Op::False}, {"trigger", Op::Trigger}};
    for (auto& [name, value] : ops)
        if (s == name) {
            op = value;
            return true;
        }
    return false;
}

// Float and int share the four comparisons, while bool and trigger have operations of their own.
// Parse refuses other pairs, so a finished controller holds no condition such as greater on a
// bool.
bool OpFits(AnimatorController::Op op, AnimatorController::ParamType type) {
    using Op = AnimatorController::Op;
    using T = AnimatorController::ParamType;
    switch (op) {
    case Op::Greater:
    case Op::Less:
    case Op::Equals:
    case Op::NotEquals:
        return type == T::Float || type == T::Int;
    case Op::True:
    case Op::False:
        return type == T::Bool;
    case Op::Trigger:
        return type == T::Trigger;
    }
    return false;
}

} // namespace

// Gives the index, or -1 for an unknown name. Parse also calls it on the half-filled list to
// refuse duplicates, which keeps names unique and the first match the only one.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string name,
                                                                    std::vector<std::string>& errors,
                                                                    const SheetLoader& sheets) {
    XmlDocument doc = XmlDocument::Parse(text);
    if (!doc.ok()) {
        errors.push_back("malformed controller: " + doc.error());
        return nullptr;
    }
    pugi::xml_node root = doc.root();
    if (std::string_view(root.name()) != "controller") {
        errors.push_back("the root element is <" + std::string(root.name()) + ">, not <controller>");
        return nullptr;
    }
    // Stays mutable while the steps below fill it; the return type makes it const for callers.
    auto c = std::make_shared<AnimatorController>();
    c->mName = std::move(name);
    bool fatal = false;
    // Records an error that rules the controller out but lets parsing go on, so one run can report
    // several mistakes. Problems pushed straight to errors leave the controller usable.
    auto fail = [&](const std::string& e) {
        errors.push_back(e);
        fatal = true;
    };

    for (pugi::xml_node p : root.children("parameter")) {
        Parameter param;
        param.name = p.attribute("name").value();
        std::string type = p.attribute("type").value();
        if (param.name.empty()) {
            fail("a parameter without a name");
            continue;
        }
        if (c->FindParameter(param.name) >= 0) {
            fail("parameter " + param.name + " is declared twice");
            continue;
        }
        if (type == "float") {
            param.type = ParamType::Float;
            // An absent value attribute means 0. After a bad value the parameter is still added,
            // so conditions that name it do not raise a second, misleading error about an unknown
            // parameter.
            if (!XmlFields::ParseFloat(p.attribute("value").as_string("0"), param.defaultFloat))
                fail("parameter " + param.name + ": bad value");
        } else if (type == "int") {
            param.type = ParamType::Int;
            if (!XmlFields::ParseInt(p.attribute("value").as_string("0"), param.defaultInt))
                fail("parameter " + param.name + ": bad value");
        } else if (type == "bool") {
            param.type = ParamType::Bool;
            if (!XmlFields::ParseBool(p.attribute("value").as_string("false"), param.defaultBool))
                fail("parameter " + param.name + ": bad value");
        } else if (type == "trigger") {
            param.type = ParamType::Trigger;
        } else {
            fail("parameter " + param.name + ": unknown type \"" + type + "\"");
            continue;
        }
        c->mParameters.push_back(std::move(param));
    }

    // States first (transitions refer to them by name), then their transitions.
    std::string defaultSheet = root.attribute("sheet").value();
    // Sheets already fetched in this parse, so states that share one load it once. Map nodes do
    // not move, so a returned reference stays valid when further sheets are added.
    std::map<std::string, std::vector<std::shared_ptr<const Sprite>>> loaded;
    auto sheetSprites = [&](const std::string& path) -> const std::vector<std::shared_ptr<const Sprite>>& {
        auto it = loaded.find(path);
        if (it == loaded.end())
            it = loaded.emplace(path, sheets ? sheets(path) : SpriteSheet::LoadAll(path)).first;
        return it->second;
    };
    std::vector<pugi::xml_node> stateNodes;
    for (pugi::xml_node s : root.children("state")) {
        State st;
        st.name = s.attribute("name").value();
        if (st.name.empty()) {
            fail("a state without a name");
            continue;
        }
        if (c->FindState(st.name) >= 0) {
            fail("state " + st.name + " is declared twice");
            continue;
        }
        std::string label = "state " + st.name;
        if (!XmlFields::ParseFloat(s.attribute("rate").as_string("0"), st.rate) || st.rate < 0)
            fail(label + ": bad rate \"" + s.attribute("rate").value() + "\"");
        if (!XmlFields::ParseBool(s.attribute("loop").as_string("true"), st.loop))
            fail(label + ": bad loop \"" + s.attribute("loop").value() + "\"");
        if (!XmlFields::ParseBool(s.attribute("flipX").as_string("false"), st.flipX))
            fail(label + ": bad flipX \"" + s.attribute("flipX").value() + "\"");
        st.frameNames = SplitFrames(s.attribute("frames").value());
        std::string sheet = s.attribute("sheet").as_string(defaultSheet.c_str());
        if (!st.frameNames.empty()) {
            if (sheet.empty()) {
                fail(label + ": frames without a sheet");
            } else {
                const auto& sprites = sheetSprites(sheet);
                // A missing sprite is stored as null to keep frames in step with frameNames: if
                // Cell4 is missing from "Cell3,Cell4,Cell5", Cell5 still has index 2, and events
                // that count frames still match.
                for (const auto& f : st.frameNames) {
                    auto sprite = SpriteSheet::Find(sprites, f);
                    if (!sprite) errors.push_back(label + ": sheet " + sheet + " has no sprite " + f);
                    st.frames.push_back(std::move(sprite));
                }
            }
        }
        for (pugi::xml_node e : s.children("event")) {
            Event ev;
            ev.call = e.attribute("call").value();
            if (ev.call.empty()) {
                fail(label + ": an event without a call");
                continue;
            }
            // The end is stored as frame -1; a negative frame attribute is refused, so -1 keeps
            // that single meaning. Three frames accept 0 to 2, and a state without frames counts
            // as having one, so it accepts 0.
            if (std::string_view(e.attribute("at").value()) == "end") {
                ev.frame = -1;
            } else if (!XmlFields::ParseInt(e.attribute("frame").as_string(""), ev.frame) || ev.frame < 0 ||
                       ev.frame >= static_cast<int>(std::max<size_t>(st.frameNames.size(), 1))) {
                fail(label + ": event " + ev.call + " needs frame=\"0..n-1\" or at=\"end\"");
                continue;
            }
            st.events.push_back(std::move(ev));
        }
        // Both lists grow together and only for accepted states, so stateNodes[i] belongs to
        // mStates[i] even after a node was skipped. The transition pass below depends on this.
        c->mStates.push_back(std::move(st));
        stateNodes.push_back(s);
    }
    if (c->mStates.empty()) fail("no states");

    // Needs the complete state and parameter lists, since it turns names into indexes: a
    // transition to the second state gets target 1, even when written inside the first. On false
    // the error is already recorded and the caller drops the transition.
    auto readTransition = [&](pugi::xml_node t, const std::string& from, Transition& out) -> bool {
        std::string to = t.attribute("to").value();
        out.target = c->FindState(to);
        if (out.target < 0) {
            fail(from + ": transition to unknown state \"" + to + "\"");
            return false;
        }
        bool ok = XmlFields::ParseBool(t.attribute("atEnd").as_string("false"), out.atEnd) &&
                  XmlFields::ParseBool(t.attribute("self").as_string("false"), out.toSelf);
        if (!ok) {
            fail(from + ": bad atEnd or self of the transition to " + to);
            return false;
        }
        for (pugi::xml_node w : t.children("if")) {
            Condition cond;
            std::string param = w.attribute("param").value();
            cond.parameter = c->FindParameter(param);
            if (cond.parameter < 0) {
                fail(from + ": condition on unknown parameter \"" + param + "\"");
                return false;
            }
            ParamType type = c->mParameters[static_cast<size_t>(cond.parameter)].type;
            std::string op = w.attribute("op").value();
            // A float or int parameter has no default operation, so leaving op out there ends in
            // the error below.
            if (op.empty())
                op = type == ParamType::Trigger ? "trigger" : type == ParamType::Bool ? "true" : "";
            if (!ParseOp(op, cond.op) || !OpFits(cond.op, type)) {
                fail(from + ": condition \"" + op + "\" does not fit parameter " + param);
                return false;
            }
            // The number is read as a float for int parameters too. Bool and trigger operations
            // skip this step, so a value attribute on them is ignored.
            if (cond.op == Op::Greater || cond.op == Op::Less || cond.op == Op::Equals ||
                cond.op == Op::NotEquals) {
                if (!XmlFields::ParseFloat(w.attribute("value").value(), cond.value)) {
                    fail(from + ": condition on " + param + " needs a number value");
                    return false;
                }
            }
            out.conditions.push_back(cond);
        }
        return true;
    };
    for (size_t i = 0; i < stateNodes.size(); ++i)
        for (pugi::xml_node t : stateNodes[i].children("transition")) {
            Transition tr;
            if (readTransition(t, "state " + c->mStates[i].name, tr))
                c->mStates[i].transitions.push_back(std::move(tr));
        }
    // Several any elements are allowed; their transitions join one list in document order.
    for (pugi::xml_node any : root.children("any"))
        for (pugi::xml_node t : any.children("transition")) {
            Transition tr;
            if (readTransition(t, "any state", tr)) c->mAny.push_back(std::move(tr));
        }

    // Without the attribute mDefault stays 0, the first state. A name that is given must exist, as
    // a -1 here would later be used as an index.
    if (pugi::xml_attribute d = root.attribute("default")) {
        c->mDefault = c->FindState(d.value());
        if (c->mDefault < 0) fail(std::string("unknown default state \"") + d.value() + "\"");
    }
    if (fatal) return nullptr;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    Cache& cache = TheCache();
    // Under another asset root the same path can mean another file, so every entry goes.
    // Controllers still in use live on through their shared pointers.
    if (cache.root != Resources::Root()) {
        cache.controllers.clear();
        cache.root = Resources::Root();
    }
    std::string key = Resources::Normalize(path);
    if (auto it = cache.controllers.find(key); it != cache.controllers.end()) return it->second;
    // The lookup creates the entry as null before the file is read, so the early return below has
    // nothing to store. The reference stays valid when Parse returns unless the entry is erased
    // meanwhile.
    auto& slot = cache.controllers[key]; // failures are remembered, so they are logged once
    std::optional<std::string> text;
    if (auto file = Resources::Find(path, {".anim"}))
        if (auto bytes = Resources::LoadBytes(*file)) text = std::string(bytes->begin(), bytes->end());
    if (!text) {
        Debug::LogError("cannot find animation controller " + std::string(path));
        return nullptr;
    }
    std::vector<std::string> errors;
    slot = Parse(*text, std::string(path), errors);
    for (const auto& e : errors)
        Debug::LogError("animation controller " + std::string(path) + ": " + e);
    return slot;
}

// Drops remembered failures as well, so the next Load of such a path tries the file again.
void AnimatorController::ClearCache() { TheCache().controllers.clear(); }

} // namespace engine
