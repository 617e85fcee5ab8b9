// The box that lists rewards of the sign-in calendar ("UIqiandaokuang1..3.ccbi"): a day's
// preview, or what a claim or a make-up just gave. One icon and amount per reward, two a row.
#pragma once

#include <string>

#include "app/LayoutPanel.h"
#include "engine/LabelTTF.h"
#include "signin/SignInRules.h"

class QDPropsView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(QDPropsView)

    /// The layout of box kind 0, 1 or 2.
    static const char* fileFor(int kind);
    /// The icon of a reward type.
    static const char* iconFor(int type);
    /// "签到第%d天,可获得:" for day index `day`.
    static std::string previewHeading(int day);
    static constexpr const char* kClaimHeading = "领取成功,获得:";

    /// A box of `kind` listing `rewards` under `heading`, added to `parent` (null when the
    /// layout cannot be read).
    static QDPropsView* make(engine::Node* parent, int kind, const SignInRules::Rewards& rewards,
                             const std::string& heading);
    void initView(const SignInRules::Rewards& rewards, const std::string& heading);
    /// The box's height as drawn: the layout's, 27 points per two entries and 15.
    float boxHeight = 0;
    int entries = 0;

    LAYOUT_MEMBER(engine::Node, pBack);
    LAYOUT_MEMBER(engine::LabelTTF, pTitle);
};
ENGINE_LOADER(QDPropsView);
