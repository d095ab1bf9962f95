#pragma once

namespace engine {

// Intrusive reference count. A new object starts at 1 and is deleted when the count reaches 0.
class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool, which releases it when it drains.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int _referenceCount = 1;
};

} // namespace engine
