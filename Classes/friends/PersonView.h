// The account panel ("UIgerenxinxi.ccbi"): mode 0 is the first prompt with a register and a
// log-in tab, mode 1 edits the profile. Nickname and password are typed into text fields.
#pragma once

#include <functional>
#include <string>

#include "app/LayoutPanel.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class HeadSelectView;

class PersonView : public LayoutPanel {
  public:
    ENGINE_CREATE_FUNC(PersonView)
    ~PersonView() override;
    int touchPriority() const override { return -500; }
    engine::Node* backdrop() const override { return pPauseBack.get(); }
    engine::Node* closeButton() const override { return pExit.get(); }

    static constexpr int kMaxName = 12;
    static constexpr int kMaxPassword = 10;
    static constexpr int kHeads = 18;
    static constexpr int kDefaultHead = 4;

    /// The last nickname, head and sex sent (kept for the reply).
    static std::string& str_name;
    static std::string& str_headimg;
    static std::string& str_sex;

    /// Builds the panel for `mode` (0 first prompt, 1 edit).
    void initView(int mode);
    /// Register tab (0) or log-in tab (1); mode 0 only.
    void setTab(int tab);
    /// Checks the input and sends register, edit or log-in; refusals show notices 97 to 100.
    void dealWithData();
    /// Chooses the head picture (an index outside 0..17 counts as 4).
    void setHead(int head);
    void setSex(const std::string& sex);
    void initHeadSelectView();
    void removeHeadSelectView();

    int mode = 0;
    int tab = 0;
    int head = kDefaultHead;
    std::string sex = "f";
    engine::EditBox* nameField = nullptr;
    engine::EditBox* passwordField = nullptr;
    HeadSelectView* headSelect = nullptr;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    LAYOUT_MEMBER(engine::Node, pName);
    LAYOUT_MEMBER(engine::Node, pCode);
    LAYOUT_BUTTON(engine::Sprite, pHead);
    LAYOUT_BUTTON(engine::Node, pHeadSet);
    LAYOUT_BUTTON(engine::Node, pBoy);
    LAYOUT_BUTTON(engine::Node, pBoySelect);
    LAYOUT_BUTTON(engine::Node, pGirl);
    LAYOUT_BUTTON(engine::Node, pGirlSelect);
    LAYOUT_BUTTON(engine::Node, pQView);
    LAYOUT_MEMBER(engine::LayerColor, pPauseBack);
    LAYOUT_BUTTON(engine::Node, pExit);
    LAYOUT_MEMBER(engine::Node, pSelectedZhuce);
    LAYOUT_MEMBER(engine::Node, pSelectedDenglu);
    LAYOUT_BUTTON(engine::Node, pZhuce);
    LAYOUT_BUTTON(engine::Node, pDenglu);
    LAYOUT_MEMBER(engine::Node, pSMan);
    LAYOUT_MEMBER(engine::Node, pSGirl);
    LAYOUT_MEMBER(engine::Node, pMima);
    LAYOUT_MEMBER(engine::Node, pNicheng);
    LAYOUT_MEMBER(engine::Node, pHeadFrame);
    LAYOUT_MEMBER(engine::Node, pZhuceTitle);
    LAYOUT_MEMBER(engine::Node, pPersonTitle);
    LAYOUT_MEMBER(engine::Node, pDengluTitle);
    LAYOUT_MEMBER(engine::Node, wawa);

  private:
    engine::EditBox* fieldOver(engine::Node* place, float fontSize, const std::string& hint,
                               int most);
    void refusal(int code);
    void watchReply(float dt);
    engine::Node* pressed_ = nullptr;
    // Where the fields sit on the register tab; the log-in tab moves them up.
    float nameY_ = 0, codeY_ = 0, nicknameLabelY_ = 0, passwordLabelY_ = 0;
};
ENGINE_LOADER(PersonView);
