#pragma once
// Animation controllers are data files (".anim" under the asset root, loaded by resource path):
//
//   <controller sheet="Sprite Sheets/sample" default="Idle">
//     <parameter name="Speed" type="float" value="0"/>       float | int | bool | trigger
//     <parameter name="Exit" type="trigger"/>
//     <state name="Idle" frames="Cell3" rate="0" loop="true"/>
//     <state name="Walk" frames="Cell3,Cell4" rate="6" loop="true" flipX="false">
//       <event frame="1" call="Footstep"/>                    when frame 1 (from 0) starts showing
//       <transition to="Idle">
//         <if param="Speed" op="less" value="0.01"/>          all conditions must hold
//       </transition>
//     </state>
//     <state name="Leave" frames="Cell5,Cell6,Cell7" rate="8" loop="false" sheet="Sprite Sheets/other">
//       <event at="end" call="FinishedAnimation"/>           when the last frame has had its time
//       <transition to="Idle" atEnd="true"/>                 only once the state has played through
//     </state>
//     <any>                                                  tried first, from whatever state plays
//       <transition to="Leave"><if param="Exit"/></transition>
//     </any>
//   </controller>
//
// Condition ops: greater, less (float, int); equals, notequals (float, int); true, false (bool; a bool
// without op means true); trigger (a trigger; the default for triggers). A transition that fires
// consumes the triggers it tested. A transition from <any> never re-enters the state already playing
// unless it says self="true". Frames are sprite names of the state's sheet (the controller's sheet
// unless the state names its own); rate is frames per second (0 holds the first frame); flipX mirrors
// the sprite while the state plays. Events call a named operation of the object's behaviours
// (GameObject::SendMessage). The default state is the one named by "default", else the first.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class AnimatorController {
public:
    enum class ParamType { Float, Int, Bool, Trigger };
    enum class Op { Greater, Less, Equals, NotEquals, True, False, Trigger };

    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0; // index into parameters()
        Op op = Op::True;
        float value = 0;
    };
    struct Transition {
        int target = 0; // index into states()
        std::vector<Condition> conditions;
        bool atEnd = false;
        bool toSelf = false; // for transitions from any state
    };
    struct Event {
        int frame = 0; // -1: at the end of the state (each completed cycle when looping)
        std::string call;
    };
    struct State {
        std::string name;
        std::vector<std::string> frameNames;
        std::vector<std::shared_ptr<const Sprite>> frames; // null where the sheet lacks the sprite
        float rate = 0;
        bool loop = true;
        bool flipX = false;
        std::vector<Event> events;
        std::vector<Transition> transitions;
    };

    // Gives the sprites of a sheet by resource path (SpriteSheet::LoadAll by default).
    using SheetLoader = std::function<std::vector<std::shared_ptr<const Sprite>>(const std::string& path)>;

    // Reads a controller text. On errors that make it unusable (malformed document, no states, a
    // transition to an unknown state, a condition on an unknown parameter or of the wrong kind) the
    // result is null; lesser problems (a frame the sheet lacks) only add to `errors`.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string name,
                                                           std::vector<std::string>& errors,
                                                           const SheetLoader& sheets = {});
    // A controller by resource path, cached; null (logged once) when missing or unusable.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void ClearCache();

    const std::string& name() const { return mName; }
    const std::vector<Parameter>& parameters() const { return mParameters; }
    const std::vector<State>& states() const { return mStates; }
    const std::vector<Transition>& anyStateTransitions() const { return mAny; }
    int defaultState() const { return mDefault; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string mName;
    std::vector<Parameter> mParameters;
    std::vector<State> mStates;
    std::vector<Transition> mAny;
    int mDefault = 0;
};

} // namespace engine
