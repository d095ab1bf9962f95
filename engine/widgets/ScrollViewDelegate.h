#pragma once

namespace engine {

class ScrollView;

// What a scroll view tells its owner. Both callbacks come after the change has been made.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    // The content offset was set (by a finger, the wheel, an animation, a zoom or code).
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

} // namespace engine
