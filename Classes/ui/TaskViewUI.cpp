/*
 * Fills a message panel with either one fixed line or today's task and its scaled picture.
 * `noticeText` alone decides which: a code it finds is a notice, a null result means the task. The
 * code is stored, so `showsTask` can repeat the same lookup later. Touches serve only the button,
 * whose release asks to close.
 */
#include "ui/TaskViewUI.h"

#include <algorithm>
#include <string>

#include "data/UserContent.h"
#include "engine/Sprite.h"
#include "tasks/DailyTasks.h"

using namespace engine;

namespace {

constexpr float kPictureSide = 56;

struct Notice {
    int code;
    const char* text;
};

// Searched from the top and the first match wins, so the order is free but a code must not appear
// twice.
constexpr Notice kNotices[] = {
    {97, "请输入昵称！"},
    {99, "请输入昵称！"},
    {98, "请输入密码！"},
    {100, "请输入密码！"},
    {101, "昵称已存在，请重新输入！"},
    {102, "昵称已存在，请重新输入！"},
    {103, "修改失败，请检查网络连接后重试！"},
    {109, "昵称或密码有误，请重新输入！"},
    {201, "发送失败，请检查网络连接后重试！"},
    {203, "发送失败，请检查网络连接后重试！"},
    {202, "您成功的向该好友赠送了1体力！再次点击可以向TA索要体力！"},
    {204, "您向好友发送了索要体力的请求，等待TA的回复吧！"},
    {301, "添加好友失败，请检查网络连接后重试！"},
    {302, "添加好友成功！"},
    {303, "添加好友失败！输入好友萌珠号有误，或对方已经是你好友！"},
    {401, "恭喜你获得骨辣炖！请在宠物升级中查看！"},
    {501, "邀请好友失败，请检查网络连接后重试！"},
    {502, "邀请好友成功！"},
    {503, "邀请好友失败，请重试！"},
    {601, "对不起，亲！每天只能送10个体力给好友哦！"},
};

// The picture beside today's task: the Sunday monster itself, else the kind's icon.
std::string taskPicture(const UserContent* uc) {
    // Must come before the icon lookup, where a negative kind would index outside the table.
    if (uc->TaskID < 0) return "RWwancheng.png";
    if (uc->TaskID == DailyTasks::kDefeatNamed) {
        const int i = uc->TaskIDEnemy;
        // A bad index or a null slot falls through to the fixed picture below.
        if (i >= 0 && i < static_cast<int>(uc->enemyList.size()) && uc->enemyList[i])
            return "PetIDNumber" + std::to_string(uc->enemyList[static_cast<size_t>(i)]->id) +
                   ".png";
        return "RWrenwu1.png";
    }
    // RWrenwu0..5: battles, monsters, carrots, super modes, score, stars cleared.
    static constexpr int kIcon[] = {1, 4, 0, 1, 2, 5, 3};
    // Kinds past the table share its last entry: 9 becomes 6, which gives `RWrenwu3.png`.
    const int kind = uc->TaskID > 6 ? 6 : uc->TaskID;
    return "RWrenwu" + std::to_string(kIcon[kind]) + ".png";
}

}  // namespace

const char* TaskViewUI::noticeText(int code) {
    for (const Notice& n : kNotices)
        if (n.code == code) return n.text;
    return nullptr;
}

void TaskViewUI::initView(int code) {
    code_ = code;
    const char* notice = noticeText(code);
    if (pTitle) pTitle->setVisible(notice == nullptr);
    if (pTaskTTF) pTaskTTF->setString(notice ? std::string(notice) : DailyTasks::panelText());
    // A notice leaves the layout's picture as it is, and so does a node that is not a Sprite.
    if (auto* picture = dynamic_cast<Sprite*>(pTaskImage.get()); picture && !notice) {
        const std::string name = taskPicture(UserContent::usercontent());
        // Creatures live in sheets whose texture shares a creature's name: ask for the frame.
        picture->setDisplayFrameWithName(name);
        // Icons and creatures differ in size; the box keeps one place for them.
        const Size size = picture->getContentSize();
        // The longer side becomes 56 points: 112 x 84 is scaled by 0.5 to 56 x 42. A zero size
        // skips the division.
        const float side = std::max(size.width, size.height);
        if (side > 0) picture->setScale(kPictureSide / side);
    }
}

bool TaskViewUI::onTouchBegan(Touch* touch) {
    pressFirst({pTaskButton.get()}, touch);
    return true;
}

void TaskViewUI::onTouchEnded(Touch* touch) {
    if (releasedButton(touch)) requestClose();
}
