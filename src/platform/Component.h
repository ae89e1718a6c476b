#pragma once
// Components attach to a scene object. Plain components hold data; behaviours (Behaviour.h) also get
// called by the engine.
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *mGameObject; }
    // False between construction and the moment the component is added to an object.
    bool attached() const { return mGameObject != nullptr; }
    Transform& transform() const;
    const std::string& tag() const;
    const std::string& name() const;
    // A readable type name for logs (the registered name when made from a template).
    virtual const char* TypeName() const { return "Component"; }

    template <class T>
    T* GetComponent() const;

    bool IsBehaviour() const { return mIsBehaviour; }

protected:
    Component() = default;
    bool mIsBehaviour = false;

private:
    friend class GameObject;
    GameObject* mGameObject = nullptr;
};

} // namespace engine
