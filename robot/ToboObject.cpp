/*
 * Defines the virtual destructor out of line, with nothing to release.
 */
#include "robot/ToboObject.h"

ToboObject::~ToboObject() = default;
