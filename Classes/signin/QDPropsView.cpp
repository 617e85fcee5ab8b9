/*
 * Builds a reward box: it picks a layout by box kind, grows it to fit the list and places an icon
 * and a number for each reward. make loads the layout, has initView fill it and only then adds it
 * to the parent, so the box has its final size before it joins the tree. The height comes from
 * SignInRules::boxHeight, while the row positions are worked out here from the same entry count.
 */
#include "signin/QDPropsView.h"

#include <algorithm>
#include <cstdio>

#include "app/PanelHost.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr float kRow = 27;     // height of a row of two entries
constexpr float kColumn = 80;  // width of one entry
constexpr float kIconSide = 22;
constexpr float kHeading = 24;  // the heading's band at the top

}  // namespace

const char* QDPropsView::fileFor(int kind) {
    switch (kind) {
        case 0:
            return "UIqiandaokuang3.ccbi";
        case 1:
            return "UIqiandaokuang2.ccbi";
        default:
            return "UIqiandaokuang1.ccbi";
    }
}

const char* QDPropsView::iconFor(int type) {
    switch (type) {
        case SignInRules::kCarrots:
            return "QDluoboImage.png";
        case SignInRules::kBrush:
            return "QDshuaziImage.png";
        case SignInRules::kStamina:
            return "QDtiliImage.png";
        case SignInRules::kElement:
            return "QDgongjiliImage.png";
        case SignInRules::kPet:
            return "PetHeadImage39.png";
        default:
            return "";
    }
}

std::string QDPropsView::previewHeading(int day) {
    char text[64];
    // Day indices count from 0 and the text from 1: index 0 reads as day 1, index 20 as day 21.
    std::snprintf(text, sizeof text, "签到第%d天,可获得:", day + 1);
    return text;
}

QDPropsView* QDPropsView::make(Node* parent, int kind, const SignInRules::Rewards& rewards,
                               const std::string& heading) {
    auto* box = dynamic_cast<QDPropsView*>(
        panels::loadPanel(parent, fileFor(kind), "QDPropsView", loaderFor<QDPropsView>()));
    if (!box) return nullptr;
    box->initView(rewards, heading);
    parent->addChild(box, 30);
    return box;
}

void QDPropsView::initView(const SignInRules::Rewards& rewards, const std::string& heading) {
    entries = static_cast<int>(rewards.size());
    // Meant to run once per box: the layout's height is read from the content size, which is
    // overwritten below, so a second call would start from the grown height.
    const float layoutHeight = getContentSize().height;
    boxHeight = SignInRules::boxHeight(layoutHeight, entries);
    const float width = getContentSize().width;
    setContentSize(Size(width, boxHeight));
    // The background stretches over the rows; the heading stays on top.
    if (pBack) {
        const Size art = pBack->getContentSize();
        if (art.width > 0 && art.height > 0) {
            pBack->setScaleX(width / art.width);
            pBack->setScaleY(boxHeight / art.height);
        }
        pBack->setAnchorPoint(Vec2(0, 0));
        pBack->setPosition(0, 0);
    }
    if (pTitle) {
        pTitle->setString(heading);
        pTitle->setPosition(width / 2, boxHeight - kHeading / 2);
    }
    // The rows sit in the middle of the room under the heading.
    const float left = (width - 2 * kColumn) / 2;
    // An odd last entry still needs a row: 5 entries make 3 rows, centred on room / 2 at +27, 0
    // and -27 points.
    const int rows = (entries + 1) / 2;
    const float room = boxHeight - kHeading;
    const float top = room / 2 + kRow * static_cast<float>(rows - 1) / 2;
    for (int i = 0; i < entries; ++i) {
        const SignInRules::Reward& r = rewards[static_cast<size_t>(i)];
        const float x = left + kColumn * static_cast<float>(i % 2);
        const int row = i / 2;  // two entries a row
        const float y = top - kRow * static_cast<float>(row);
        Sprite* icon = Sprite::create(iconFor(r.type));
        if (icon) {
            const Size s = icon->getContentSize();
            const float side = std::max(s.width, s.height);
            // Scaled by the longer side, so the proportions hold: 44 by 33 art gets 0.5 and
            // becomes 22 by 16.5.
            if (side > 0) icon->setScale(kIconSide / side);
            icon->setPosition(x + 14, y);
            addChild(icon, 2);
        }
        if (LabelAtlas* amount =
                LabelAtlas::create(std::to_string(r.amount), "Numberlv.png", 12, 14, '0')) {
            // Anchored at the left middle, so longer amounts grow rightwards and stay level with
            // the icon.
            amount->setAnchorPoint(Vec2(0, 0.5f));
            amount->setPosition(x + 28, y);
            addChild(amount, 2);
        }
    }
}
