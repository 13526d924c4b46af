// The base of every wrapper class. A wrapper owns at most one native object
// of the engine through an opaque handle; its first seven virtual operations
// are common to all classes.
#pragma once

#include <cstddef>
#include <memory>

#include "graphics/last_status.h"

namespace graphics {

class WrapperObject {
public:
    WrapperObject() = default;
    // Wrappers are never copied implicitly: Copy() makes a second record
    // over the same native object, on purpose and visibly.
    WrapperObject(const WrapperObject&) = delete;
    WrapperObject& operator=(const WrapperObject&) = delete;
    virtual ~WrapperObject() = default;

    // Runs the class's release operation(s): afterwards the wrapper is Empty.
    virtual void Destroy() = 0;
    // A new record over the same native object; no native object is cloned.
    // The copy never releases that object: its release operations, Destroy
    // and its destructor only let go of it, and the original stays the owner.
    virtual std::unique_ptr<WrapperObject> Copy() const = 0;
    virtual void* GetHandle() const { return handle; }
    // The handle takes h, then OnHandleSet runs. A wrapper owns what it is
    // handed here, a Copy included.
    virtual void SetHandle(void* h) {
        handle = h;
        borrowed = false;
        OnHandleSet(h);
    }
    // Runs after every change of handle. The handle lives in one field, so
    // nothing needs to follow it here; classes and callers may hook it.
    virtual void OnHandleSet(void*) {}
    // Memory from the engine's allocator.
    virtual void* Alloc(std::size_t size);
    virtual void Free(void* p);

protected:
    // The handle as the class's native type.
    template <class Native>
    Native* HandleAs() const {
        return static_cast<Native*>(handle);
    }

    // True for a record made by Copy that still holds the original's object.
    bool Borrowed() const { return borrowed; }

    // The release shape: false and no call when Empty; a borrowed object is
    // let go of without a call (false, LastStatus untouched); otherwise
    // `release` runs, the wrapper becomes Empty and the result is its status.
    template <class Release>
    bool ReleaseWith(Release release) {
        if (!handle) return false;
        if (borrowed) {
            SetHandle(nullptr);
            return false;
        }
        const GpStatus status = release();
        SetHandle(nullptr);
        return Record(status);
    }

    // Makes this record a Copy of `owner`'s: the same handle, not owned.
    void ShareObjectOf(const WrapperObject& owner) {
        handle = owner.handle;
        borrowed = handle != nullptr;
    }

    // Hands a native object produced for `target` over to it: the target's
    // release runs first when it holds one, then it takes `object`.
    static void HandOver(WrapperObject& target, void* object);

    void* handle = nullptr;

private:
    bool borrowed = false;
};

// The classes with a second level of handle hooks (brushes, images, graphics,
// font collections): OnHandleSet hands the value on to OnDerivedHandleSet,
// their eighth operation.
class TwoLevelWrapper : public WrapperObject {
public:
    void OnHandleSet(void* h) override { OnDerivedHandleSet(h); }
    virtual void OnDerivedHandleSet(void*) {}
};

// Destroy and Copy of the library's wrapper class Derived (built on Base),
// written once. Derived declares this template a friend and provides
// Release(), its release operation(s); when it has fields beyond the handle,
// CopyFieldsTo(Derived&) const carries them into a Copy.
template <class Derived, class Base = WrapperObject>
class Wrapper : public Base {
public:
    void Destroy() override { self().Release(); }

    std::unique_ptr<WrapperObject> Copy() const override {
        auto copy = std::make_unique<Derived>();
        copy->ShareObjectOf(*this);
        self().CopyFieldsTo(*copy);
        return copy;
    }

protected:
    void CopyFieldsTo(Derived&) const {}

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace graphics
