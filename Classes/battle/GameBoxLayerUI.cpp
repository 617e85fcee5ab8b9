/*
 * Binds the layout's cells and clip numbers to the panel, then builds a locked board on it for
 * either the battle or the task game. Loading has to come first, because both init methods hide
 * bound items and read the clip fields. removeBoard undoes the board's part and leaves the panel
 * standing.
 */
#include "battle/GameBoxLayerUI.h"

#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "board/TaskBox.h"
#include "data/UserContent.h"

using namespace engine;

GameBoxLayerUI::GameBoxLayerUI() = default;

GameBoxLayerUI::~GameBoxLayerUI() = default;

bool GameBoxLayerUI::bindMembers(const std::string& name, Node* node) {
    if (name.size() == 7 && name.compare(0, 5, "pTile") == 0) {
        // The two digits are column and row: "pTile23" binds pTile[2][3], while "pTile60" is out
        // of range and is reported as not handled.
        const int x = name[5] - '0', y = name[6] - '0';
        if (x >= 0 && x < 6 && y >= 0 && y < 6)
            return bindLayoutMember(name, name.c_str(), node, pTile[x][y]);
    }
    return false;
}

bool GameBoxLayerUI::onAssignCustomProperty(Ref*, const std::string& name,
                                            const LayoutValue& value) {
    if (!value.isNumber()) return false;
    if (name == "x")
        clipX = value.asInt();
    else if (name == "y")
        clipY = value.asInt();
    else if (name == "w")
        clipW = value.asInt();
    else if (name == "h")
        clipH = value.asInt();
    else
        return false;
    return true;
}

Rect GameBoxLayerUI::clipRectInPoints() const {
    // The rectangle is given in screen pixels: its corner as it stands, its size in points
    // stretched by the screen's scale. The node clips in points, so only the corner converts.
    UserContent* uc = UserContent::usercontent();
    const float sx = uc->viewScaleX > 0 ? uc->viewScaleX : 1;
    const float sy = uc->viewScaleY > 0 ? uc->viewScaleY : 1;
    // With a scale of 2, x 20 and w 300 give a corner at 10 and a width of 600 / 2 = 300.
    const float w = clipW * sx, h = clipH * sy;
    return Rect(clipX / sx, clipY / sy, w / sx, h / sy);
}

void GameBoxLayerUI::initView(GameLayer* layer) {
    box_ = std::make_unique<GameBox>(Size(6, 6), this, layer);
    box_->setLock(true);
    hideFriendItemsAndClip();
}

void GameBoxLayerUI::initTaskView(BoardListener* game) {
    taskBox_ = std::make_unique<TaskBox>(this, game);
    taskBox_->setLock(true);
    hideFriendItemsAndClip();
}

void GameBoxLayerUI::hideFriendItemsAndClip() {
    for (Node* item : {static_cast<Node*>(pHeadImage.get()), pJijiangchaoyue.get(), pFen.get(),
                       pFName.get(), pFFenshu.get()})
        if (item) item->setVisible(false);
    // Without a positive width and height clipping stays as it was, since an empty rectangle would
    // hide the whole board.
    if (clipW > 0 && clipH > 0) {
        setClippingRect(clipRectInPoints());
        setClippingToBounds(true);
    }
}

void GameBoxLayerUI::removeBoard() {
    if (box_) box_->removeGameTile();
    if (taskBox_) taskBox_->removeGameTile();
    // Collected first, because removing a child while looping over the child list would upset the
    // loop.
    std::vector<Node*> tiles;
    for (Node* child : getChildren())
        if (child->getLocalZOrder() == 1 || child->getLocalZOrder() == 11) tiles.push_back(child);
    for (Node* n : tiles) n->removeFromParent(true);
}
