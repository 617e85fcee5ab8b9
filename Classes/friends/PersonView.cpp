#include "friends/PersonView.h"

#include <cstdio>

#include "app/GameState.h"
#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "friends/HeadSelectView.h"
#include "hub/PropsMenu.h"
#include "online/LinkNewwork.h"
#include "ui/Widgets.h"

using namespace engine;

std::string& PersonView::str_name = GameState::current.personName;
std::string& PersonView::str_headimg = GameState::current.personHead;
std::string& PersonView::str_sex = GameState::current.personSex;

namespace {
constexpr const char* kWatchKey = "personReply";
constexpr float kLoginLift = 40;  // the log-in tab has no head and sex: the fields move up
}  // namespace

PersonView::~PersonView() {
    // A reply that comes after the panel went has nobody to tell.
    LinkNewwork* net = LinkNewwork::link();
    if (net->personMode == mode) net->personMode = -1;
}

EditBox* PersonView::fieldOver(Node* place, float fontSize, const std::string& hint, int most) {
    if (!place || !place->getParent()) return nullptr;
    const Size s = place->getBoundingBox().size;
    EditBox* box = EditBox::create(Size(s.width - 10, s.height), nullptr);
    if (!box) return nullptr;
    box->setFont("Arial", fontSize);
    box->setFontColor({90, 50, 20});
    box->setPlaceHolder(hint);
    box->setMaxLength(most);
    box->setInputMode(EditBox::InputMode::SingleLine);
    // Ahead of the panel itself, which claims every touch at -500.
    box->setTouchPriority(touchPriority() - 1);
    box->setPosition(place->getPosition());
    // Named after the place it covers, so scripts and tools find it among the controls.
    box->setMemberName(place->getMemberName() + "Field");
    box->setPressable(true);
    place->getParent()->addChild(box, place->getLocalZOrder() + 1);
    return box;
}

void PersonView::initView(int m) {
    UserContent* uc = UserContent::usercontent();
    LinkNewwork* net = LinkNewwork::link();
    mode = m == 1 ? 1 : 0;
    net->personMode = mode;
    nameField = fieldOver(pName.get(), 14, "昵称：", kMaxName);
    passwordField = fieldOver(pCode.get(), 13, "请输入密码", kMaxPassword);
    if (passwordField) passwordField->setInputFlag(EditBox::InputFlag::Password);
    if (pName) nameY_ = pName->getPositionY();
    if (pCode) codeY_ = pCode->getPositionY();
    if (pNicheng) nicknameLabelY_ = pNicheng->getPositionY();
    if (pMima) passwordLabelY_ = pMima->getPositionY();
    head = kDefaultHead;
    sex = "f";
    if (mode == 1) {
        if (nameField) nameField->setText(net->userName);
        head = uc->headImg;
        sex = net->userSex == "m" ? "m" : "f";
    }
    setHead(head);
    setSex(sex);
    if (pPersonTitle) pPersonTitle->setVisible(mode == 1);
    for (Node* n : {pZhuce.get(), pDenglu.get(), pSelectedZhuce.get(), pSelectedDenglu.get()})
        if (n && mode == 1) n->setVisible(false);
    tab = -1;
    setTab(0);
    schedule([this](float dt) { watchReply(dt); }, kWatchKey, 0);
}

void PersonView::setTab(int t) {
    if (mode == 1) t = 0;  // the profile is always edited through the register request
    if (t == tab) return;
    tab = t;
    LinkNewwork::link()->personTab = tab;
    const bool reg = tab == 0;
    for (Node* n : {static_cast<Node*>(pHead.get()), pHeadSet.get(), pBoy.get(), pGirl.get(),
                    pSMan.get(), pSGirl.get(), pHeadFrame.get(), wawa.get()})
        if (n) n->setVisible(reg);
    setSex(sex);  // the select marks follow the tab too
    if (mode == 0) {
        if (pZhuceTitle) pZhuceTitle->setVisible(reg);
        if (pDengluTitle) pDengluTitle->setVisible(!reg);
        if (pSelectedZhuce) pSelectedZhuce->setVisible(reg);
        if (pSelectedDenglu) pSelectedDenglu->setVisible(!reg);
    } else {
        if (pZhuceTitle) pZhuceTitle->setVisible(false);
        if (pDengluTitle) pDengluTitle->setVisible(false);
    }
    const float lift = reg ? 0 : kLoginLift;
    auto place = [](Node* n, float y) {
        if (n) n->setPositionY(y);
    };
    place(pName.get(), nameY_ + lift);
    place(nameField, nameY_ + lift);
    place(pNicheng.get(), nicknameLabelY_ + lift);
    place(pCode.get(), codeY_ + lift);
    place(passwordField, codeY_ + lift);
    place(pMima.get(), passwordLabelY_ + lift);
    if (Node* on = reg ? pZhuce.get() : pDenglu.get(); on && mode == 0)
        on->runAction(
            Sequence::create(ScaleTo::create(0.05f, 1.05f), ScaleTo::create(0.05f, 1.0f)));
}

void PersonView::setHead(int h) {
    head = h >= 0 && h < kHeads ? h : kDefaultHead;
    if (!pHead) return;
    char name[32];
    std::snprintf(name, sizeof name, "PersonHead%d.png", head);
    pHead->setDisplayFrameWithName(name);
}

void PersonView::setSex(const std::string& s) {
    sex = s == "m" ? "m" : "f";
    const bool reg = tab != 1;
    if (pBoySelect) pBoySelect->setVisible(reg && sex == "m");
    if (pGirlSelect) pGirlSelect->setVisible(reg && sex == "f");
}

void PersonView::refusal(int code) {
    LinkNewwork::link()->notices.push_back(code);
    if (PropsMenu* hub = PropsMenu::propsInstance) hub->initTaskView(code);
}

void PersonView::dealWithData() {
    const std::string name = nameField ? nameField->getText() : "";
    const std::string password = passwordField ? passwordField->getText() : "";
    if (name.empty()) {
        refusal(mode == 0 ? 99 : 97);
        return;
    }
    if (password.empty()) {
        refusal(mode == 0 ? 100 : 98);
        return;
    }
    str_name = name;
    str_headimg = std::to_string(head);
    str_sex = sex;
    LinkNewwork* net = LinkNewwork::link();
    net->personMode = mode;
    net->personTab = tab;
    if (tab == 1)
        net->sendLogin(name, password);
    else
        net->sendUserInfo(name, head, password, sex);
}

void PersonView::watchReply(float) {
    // The reply handler closes the panel by clearing the mode once the server took the data.
    if (LinkNewwork::link()->personMode != -1) return;
    unschedule(kWatchKey);
    requestClose();
}

void PersonView::initHeadSelectView() {
    if (headSelect) return;
    LayoutPanel* loaded = panels::loadPanel(this, "UIgerenxinxitanchu.ccbi", "HeadSelectView",
                                            loaderFor<HeadSelectView>());
    auto* view = dynamic_cast<HeadSelectView*>(loaded);
    if (!view) {
        if (loaded) panels::logNotAPanel("UIgerenxinxitanchu.ccbi", "HeadSelectView");
        return;
    }
    headSelect = view;
    view->onChosen = [this](int h) {
        setHead(h);
        removeHeadSelectView();
    };
    view->initView(head);
    addChild(view, 4);
}

void PersonView::removeHeadSelectView() {
    if (!headSelect) return;
    HeadSelectView* view = headSelect;
    headSelect = nullptr;
    // The chooser's touch handler is the one running: it goes at the end of the frame.
    view->setVisible(false);
    view->runAction(Sequence::create(DelayTime::create(0),
                                     CallFunc::create([view] { panels::detachPanel(view); })));
}

bool PersonView::onTouchBegan(Touch* touch) {
    pressed_ = nullptr;
    if (isClosing()) return true;
    std::initializer_list<Node*> buttons = {
        pExit.get(),    pQView.get(), pZhuce.get(),     pDenglu.get(), pHead.get(),
        pHeadSet.get(), pBoy.get(),   pBoySelect.get(), pGirl.get(),   pGirlSelect.get()};
    for (Node* b : buttons) {
        if (!hit(b, touch)) continue;
        pressed_ = b;
        ui::squash(b, ui::kPress);
        break;
    }
    return true;
}

void PersonView::onTouchEnded(Touch* touch) {
    Node* b = pressed_;
    pressed_ = nullptr;
    if (!b || !hit(b, touch) || isClosing()) return;
    if (b == pExit.get()) {
        requestClose();
    } else if (b == pQView.get()) {
        dealWithData();
    } else if (b == pZhuce.get() && mode == 0) {
        setTab(0);
    } else if (b == pDenglu.get() && mode == 0) {
        setTab(1);
    } else if (tab == 0 && (b == pHead.get() || b == pHeadSet.get())) {
        initHeadSelectView();
    } else if (tab == 0 && (b == pBoy.get() || b == pBoySelect.get())) {
        setSex("m");
    } else if (tab == 0 && (b == pGirl.get() || b == pGirlSelect.get())) {
        setSex("f");
    }
}
