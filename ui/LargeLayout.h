#pragma once

// Whether the view is wide enough (frame width / frame height at least 3:4) for the larger member of every size
// pair of the popups. Asked anew wherever a size is chosen; false while there is no view.
bool isLargeLayout();

// The member of a (small, large) size pair for the current view.
template <class T> T pickLayoutSize(T small, T large) {
    return isLargeLayout() ? large : small;
}
