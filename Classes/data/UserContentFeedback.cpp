// The squash every panel button gives when it is pressed.
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// One tag for the feedback so that a second press restarts it instead of fighting the first.
constexpr int kFeedbackTag = 0x5eed;
const Color3B kPressedTint{200, 200, 200};
const Color3B kWhite{255, 255, 255};

void squash(Node* button, bool tint) {
    if (button->getActionByTag(kFeedbackTag)) {
        button->stopActionByTag(kFeedbackTag);
        // An interrupted tinted press would otherwise leave the button grey.
        if (button->getColor() == kPressedTint) button->setColor(kWhite);
    }
    button->setScale(1.0f);
    if (tint) button->setColor(kPressedTint);
    std::vector<FiniteTimeAction*> steps = {ScaleTo::create(0.1f, 1.1f, 0.9f),
                                            ScaleTo::create(0.1f, 0.9f, 1.1f),
                                            ScaleTo::create(0.1f, 1.0f)};
    if (tint) steps.push_back(CallFunc::create([button] { button->setColor(kWhite); }));
    Action* feedback = Sequence::create(steps);
    feedback->setTag(kFeedbackTag);
    button->runAction(feedback);
}

}  // namespace

void UserContent::setSpriteImage(Node* button) {
    if (!button) return;
    squash(button, true);
    ShowKaVideo(8);
}

void UserContent::setSpriteImage2(Node* button) {
    if (!button) return;
    squash(button, false);
    ShowKaVideo(8);
}
