/*
 * Blinks a node by repeating show, wait, hide, wait, with fades of zero length as instant
 * switches.
 */
#include "ui/LightBlink.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

using namespace engine;

void LightBlink::start(Node* light, float onSeconds, float offSeconds) {
    // Otherwise an earlier blink would keep running and both would change the node's opacity.
    light->stopAllActions();
    light->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.f), DelayTime::create(onSeconds),
                                                            FadeOut::create(0.f), DelayTime::create(offSeconds))));
}
