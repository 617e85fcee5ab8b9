/*
 * Shows the friend list as a table whose rows are loaded from a layout on request. build takes
 * over the place of a layout node, makes the table and starts the one-second tick; refresh later
 * either remakes the table or reloads it. The row count comes from LinkNewwork, while the waits
 * that the tick changes live in UserContent.
 */
#include "friends/FriendList.h"

#include "app/PanelHost.h"
#include "data/UserContent.h"
#include "friends/FriendRules.h"
#include "friends/UIhaoyouTiao.h"
#include "online/LinkNewwork.h"

using namespace engine;

namespace {
constexpr const char* kTickKey = "friendWaits";
}

void FriendList::build(Node* area) {
    if (!area) return;
    viewSize_ = area->getContentSize();
    setPosition(area->getPosition());
    area->setVisible(false);
    makeTable();
    // The tick changes only the stored waits and states; it does not redraw any row.
    schedule(
        [](float) {
            UserContent* uc = UserContent::usercontent();
            FriendRules::tickCooldowns(uc->friendCooldown, uc->friendState);
        },
        kTickKey, 1);
}

void FriendList::makeTable() {
    if (table_) {
        table_->removeFromParent(true);
        table_ = nullptr;
    }
    // Remembered so that refresh can tell a changed count from changed contents.
    builtCount_ = numberOfCellsInTableView(nullptr);
    table_ = TableView::create(this, viewSize_);
    if (!table_) return;
    table_->setDirection(ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table_->setDelegate(this);
    addChild(table_);
    table_->reloadData();
}

void FriendList::refresh() {
    if (!table_) return;
    if (numberOfCellsInTableView(nullptr) != builtCount_)
        makeTable();
    else
        table_->reloadData();
}

UIhaoyouTiao* FriendList::rowAt(int row) const {
    if (!table_) return nullptr;
    TableViewCell* cell = table_->cellAtIndex(row);
    return cell ? dynamic_cast<UIhaoyouTiao*>(cell->getChildByTag(kRowTag)) : nullptr;
}

Size FriendList::cellSizeForTable(TableView*) { return {viewSize_.width, kRowHeight}; }

// Twelve friends give 13 rows. By FriendRules::rowFor, row 0 is the action row when switched on;
// when switched off, row 12 lies past the list and has no gift controls.
int FriendList::numberOfCellsInTableView(TableView*) {
    return LinkNewwork::link()->friendCount + 1;
}

TableViewCell* FriendList::tableCellAtIndex(TableView* table, int idx) {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still holds its former row, which would otherwise lie under the new one.
    if (Node* old = cell->getChildByTag(kRowTag)) old->removeFromParent(true);
    LayoutPanel* loaded =
        panels::loadPanel(this, "UIHaoyouTiao.ccbi", "UIhaoyouTiao", loaderFor<UIhaoyouTiao>());
    if (auto* row = dynamic_cast<UIhaoyouTiao*>(loaded)) {
        row->setContentSize({viewSize_.width, kRowHeight});
        // Both callbacks capture this list, so a row must not use them after the list is gone.
        // They are set before initView runs.
        row->insideList = [this](const Vec2& p) {
            const Vec2 local = convertToNodeSpace(p);
            return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local);
        };
        row->listScrolled = [this] { return table_ && table_->isTouchMoved(); };
        row->initView(idx);
        cell->addChild(row, 0, kRowTag);
    } else if (loaded) {
        panels::logNotAPanel("UIHaoyouTiao.ccbi", "UIhaoyouTiao");
    }
    // If the row fails to load, the table still gets a cell, just an empty one.
    return cell;
}
