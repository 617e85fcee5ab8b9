/*
 * Fills the layout's frames with faces and reports the one the player picks. bindMembers collects
 * the numbered frames while the layout loads, so initView must come after loading. A touch is kept
 * in pressed_ until its release, which moves the marks and calls onChosen.
 */
#include "friends/HeadSelectView.h"

#include <cstdio>

#include "ui/Widgets.h"

using namespace engine;

bool HeadSelectView::bindMembers(const std::string& name, Node* node) {
    for (size_t i = 0; i < frames.size(); ++i) {
        char member[16];
        // Layout names count from 1 and the array from 0, so "frame1" is frames[0], which later
        // gets "PersonHead0.png".
        std::snprintf(member, sizeof member, "frame%d", static_cast<int>(i) + 1);
        if (bindLayoutMember(name, member, node, frames[i])) return true;
    }
    return false;
}

void HeadSelectView::initView(int current) {
    for (size_t i = 0; i < frames.size(); ++i) {
        Node* frame = frames[i].get();
        if (!frame) continue;
        char name[32];
        std::snprintf(name, sizeof name, "PersonHead%d.png", static_cast<int>(i));
        Sprite* face = Sprite::createWithSpriteFrameName(name);
        if (!face) continue;
        const Size s = frame->getContentSize();
        face->setPosition(s.width / 2, s.height / 2);
        const Size f = face->getContentSize();
        // Scaled by width alone: a face 120 wide in a frame 60 wide gets 0.5.
        if (f.width > 0 && s.width > 0) face->setScale(s.width / f.width);
        frame->addChild(face);
        faces[i] = face;
    }
    mark(current);
}

void HeadSelectView::mark(int index) {
    if (index < 0 || index >= static_cast<int>(frames.size())) index = 4;
    Node* frame = frames[index].get();
    if (!frame) return;
    for (Node* m : {selectFrame.get(), selectMark.get()}) {
        if (!m || !m->getParent()) continue;
        // The marks keep their offset from the frame they stand on.
        const Vec2 at = m->getParent()->convertToNodeSpace(frame->convertToWorldSpace(
            Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2)));
        // selectFrame is centred, while selectMark sits 4 points inside the lower right corner:
        // for a 60 by 60 frame, at (+26, -26) from the centre.
        m->setPosition(m == selectMark.get() ? at + Vec2(frame->getContentSize().width / 2 - 4,
                                                         -frame->getContentSize().height / 2 + 4)
                                             : at);
    }
}

bool HeadSelectView::onTouchBegan(Touch* touch) {
    pressed_ = -1;
    for (size_t i = 0; i < frames.size(); ++i)
        if (hit(frames[i].get(), touch)) {
            pressed_ = static_cast<int>(i);
            break;
        }
    // Touches that miss the faces are taken too; pressed_ stays -1, so their release does nothing.
    return true;
}

void HeadSelectView::onTouchEnded(Touch* touch) {
    const int i = pressed_;
    pressed_ = -1;
    if (i < 0 || !hit(frames[i].get(), touch)) return;
    mark(i);
    if (onChosen) onChosen(i);
}
