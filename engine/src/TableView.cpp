/*
 * Shows a long list while keeping cells only for the stretch in view. reloadData asks the data
 * source for the count and sizes and builds starts_, the running sum of cell lengths that both
 * placing and hit testing rely on. As the container moves, onScrolled recycles cells that left the
 * view into freed_ and has updateCellAtIndex request those that entered; the data source can take
 * old ones back through dequeueCell. Touch handlers track one pressed cell in touchedIdx_ and
 * report a tap only if the touch never became a scroll.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    auto* t = createWith<TableView>(&TableView::initWithViewSize, viewSize, container);
    if (t) t->setDataSource(dataSource);
    return t;
}

TableView::TableView() = default;
TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    direction_ = Direction::Vertical;
    return true;
}

// The delegate is held twice: here for the cell callbacks and in the base class for scrolling.
void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (loaded_) {
        loaded_ = false;  // cell 0 has moved to the other end: show it again
        reloadData();
    }
}

// Gives the cell's lower-left corner in the container. starts_ has one more entry than there are
// cells, so starts_[i + 1] is the end of cell i: lengths 40, 60, 50 give 0, 40, 100, 150, and in a
// top-down container 150 high cell 0 sits at y = 150 - 40 = 110.
Vec2 TableView::offsetFromIndex(int idx) const {
    if (idx < 0 || idx >= cellCount_) return {};
    const auto i = static_cast<size_t>(idx);
    if (!vertical()) return {starts_[i], 0};
    if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, starts_[i]};
    return {0, container_->getContentSize().height - starts_[i + 1]};
}

int TableView::indexFromOffset(const Vec2& p) const {
    if (cellCount_ == 0) return -1;
    float along;
    if (!vertical())
        along = p.x;
    else if (fillOrder_ == VerticalFillOrder::BottomUp)
        along = p.y;
    else
        along = container_->getContentSize().height - p.y;
    if (along < 0 || along >= starts_.back()) return -1;
    // The first start beyond the point belongs to the next cell, so one step back is the cell hit.
    // With starts 0, 40, 100, 150, a point at 40 finds 100 at index 2 and yields cell 1.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), along);
    return static_cast<int>(it - starts_.begin()) - 1;
}

// The order matters: the delegate sees the cell while it is still in place, its index is used
// before reset(), and the pool takes its reference before removeChild drops the parent's.
void TableView::recycle(TableViewCell* cell) {
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    used_.erase(cell->getIdx());
    freed_.emplace_back(cell);
    cell->reset();
    container_->removeChild(cell, true);
}

// Returns the most recently recycled cell, or null when the pool is empty, in which case the data
// source has to build one.
TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.back().get();
    // The pool keeps the cell alive until the data source has handed it back.
    cell->retain();
    cell->autorelease();
    freed_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second;
}

void TableView::placeCell(TableViewCell* cell, int idx) {
    cell->setIgnoreAnchorPointForPosition(false);
    // offsetFromIndex returns a lower-left corner, so the cell must be anchored there.
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::updateCellAtIndex(int idx) {
    if (!dataSource_ || idx < 0 || idx >= cellCount_) return;
    // Recycled before the data source is asked, so that dequeueCell can hand this very cell back
    // for the same index.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // The index stays without a cell, and the next onScrolled that finds it in view asks again.
    if (!cell) {
        log("TableView: the data source gave no cell for %d", idx);
        return;
    }
    if (cell->getParent() && cell->getParent() != container_) {
        log("TableView: cell for %d already belongs elsewhere; ignored", idx);
        return;
    }
    // A cell still shown at another index is moved, so its old entry goes first; otherwise two
    // indices would point to one cell.
    if (cell->getIdx() >= 0 && cellAtIndex(cell->getIdx()) == cell) used_.erase(cell->getIdx());
    // A cell the data source took from the reuse list without dequeueCell.
    freed_.erase(std::remove_if(freed_.begin(), freed_.end(),
                                [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; }),
                 freed_.end());
    placeCell(cell, idx);
    used_[idx] = cell;
    if (!cell->getParent()) container_->addChild(cell);
}

void TableView::reloadData() {
    // Done while used_ still holds the pressed cell, so the delegate can be told about it.
    unhighlight();
    while (!used_.empty()) recycle(used_.begin()->second);
    // A top-down list keeps its distance from the top when its length changes.
    const bool topDown = vertical() && fillOrder_ == VerticalFillOrder::TopDown;
    // Measured before the content size changes. With a height of 1000, a view of 300 and an offset
    // of -500, the view starts 200 below the top; if the total becomes 1200, the new offset is 200
    // - 1200 + 300 = -700, again 200 from the top.
    const float fromTop =
        container_->getContentSize().height + getContentOffset().y - viewSize_.height;
    cellCount_ = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    starts_.assign(1, 0.0f);
    float maxCross = 0;
    for (int i = 0; i < cellCount_; ++i) {
        const Size s = dataSource_->tableCellSizeForIndex(this, i);
        // A negative length counts as zero, which keeps starts_ from decreasing; the binary
        // searches depend on that order.
        const float along = std::max(0.0f, vertical() ? s.height : s.width);
        maxCross = std::max(maxCross, vertical() ? s.width : s.height);
        starts_.push_back(starts_.back() + along);
    }
    const float total = starts_.back();
    if (vertical())
        setContentSize({std::max(viewSize_.width, maxCross), total});
    else
        setContentSize({total, std::max(viewSize_.height, maxCross)});

    Vec2 offset = getContentOffset();
    if (topDown) offset.y = fromTop - total + viewSize_.height;
    // The first load, or one after the fill order changed, ignores the old offset and goes to the
    // end where cell 0 lies.
    if (!loaded_) {
        // Cell 0 first: the left end, the top, or the bottom of a bottom-up table.
        if (!vertical())
            offset = {maxContainerOffset().x, 0};
        else if (fillOrder_ == VerticalFillOrder::TopDown)
            offset = {0, minContainerOffset().y};
        else
            offset = {0, maxContainerOffset().y};
        // Content shorter than the view rests at its top.
        offset = clampedOffset(offset);
        loaded_ = true;
    }
    decelerating_ = animating_ = false;
    moveContainer(clampedOffset(offset));
}

void TableView::onScrolled() {
    // Recycling and creating cells call out to the delegate and data source. If one of them
    // scrolls the table, updating_ keeps this block from running inside itself, and only the base
    // class part runs.
    if (!updating_ && dataSource_ && cellCount_ > 0 && container_) {
        updating_ = true;
        const Vec2 off = getContentOffset();
        // The visible stretch of the container along the table's axis.
        float lo, hi;
        if (!vertical()) {
            lo = -off.x;
            hi = -off.x + viewSize_.width;
        } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
            lo = -off.y;
            hi = -off.y + viewSize_.height;
        } else {
            const float h = container_->getContentSize().height;
            // Distances are taken from the top here: height 1200, offset -700 and view 300 give lo
            // = 200 and hi = 500.
            lo = h - (-off.y + viewSize_.height);
            hi = h + off.y;
        }
        // First cell ending after lo, last cell starting before hi.
        int first = static_cast<int>(std::upper_bound(starts_.begin() + 1, starts_.end(), lo) -
                                     starts_.begin()) -
                    1;
        // Cells that merely touch an edge are left out. With starts 0, 40, 100, 150 and a view
        // from 40 to 100, first is 1 because cell 0 ends at 40, and last is 1 because cell 2
        // starts at 100.
        int last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end() - 1, hi) -
                                    starts_.begin()) -
                   1;
        first = std::clamp(first, 0, cellCount_ - 1);
        // When the view lies wholly before the first cell, last is -1 and the loop below creates
        // nothing.
        last = std::clamp(last, -1, cellCount_ - 1);
        // Collected first because recycle erases from used_, which must not happen while it is
        // being iterated.
        std::vector<TableViewCell*> gone;
        for (auto& [idx, cell] : used_)
            if (idx < first || idx > last) gone.push_back(cell);
        for (TableViewCell* c : gone) {
            if (c->getIdx() == touchedIdx_) unhighlight();
            recycle(c);
        }
        for (int i = first; i <= last; ++i)
            if (!cellAtIndex(i)) updateCellAtIndex(i);
        updating_ = false;
    }
    ScrollView::onScrolled();
}

void TableView::unhighlight() {
    if (touchedIdx_ < 0) return;
    TableViewCell* cell = cellAtIndex(touchedIdx_);
    // Cleared before the callback, so a nested call finds nothing left to unhighlight.
    touchedIdx_ = -1;
    if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // A press that hits no cell leaves touchedIdx_ at -1, but the touch is still accepted for
    // scrolling.
    touchedIdx_ = indexFromOffset(container_->convertToNodeSpace(touch->getLocation()));
    TableViewCell* cell = cellAtIndex(touchedIdx_);
    if (!cell)
        touchedIdx_ = -1;
    else if (tableDelegate_)
        tableDelegate_->tableCellHighlight(this, cell);
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    ScrollView::onTouchMoved(touch);
    // Once the touch has become a scroll the press is given up for good, even if the finger
    // returns to the cell.
    if (touchMoved_) unhighlight();
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch->getId() != touchId_) return;
    // Saved first, because unhighlight clears touchedIdx_. The cell itself is looked up again
    // later, as the callbacks in between may have replaced it.
    const int idx = touchMoved_ ? -1 : touchedIdx_;
    unhighlight();
    ScrollView::onTouchEnded(touch);
    if (idx < 0 || !tableDelegate_) return;
    // Only a lift over the cell it pressed counts.
    TableViewCell* cell = cellAtIndex(idx);
    if (cell && indexFromOffset(container_->convertToNodeSpace(touch->getLocation())) == idx)
        tableDelegate_->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != touchId_) return;
    unhighlight();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
