// The hub's friend ranking: a scrolling table of friend rows in the start panel's list area,
// built anew from the friend list whenever the table asks, and the one-second walk of every
// friend's wait.
#pragma once

#include "engine/Node.h"
#include "engine/TableView.h"

class UIhaoyouTiao;

class FriendList : public engine::Node,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
  public:
    ENGINE_CREATE_FUNC(FriendList)
    static constexpr float kRowHeight = 53;
    static constexpr int kRowTag = 123;

    /// Builds the table over `area` (the layout's list place), which is hidden.
    void build(engine::Node* area);
    /// The friend list changed: a new count builds the table again, else its rows reload.
    void refresh();
    /// The row showing table row `row`, or null when it is not built.
    UIhaoyouTiao* rowAt(int row) const;
    /// The row count the table was built with.
    int builtCount() const { return builtCount_; }
    engine::TableView* table() const { return table_; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;

  private:
    void makeTable();
    engine::Size viewSize_;
    engine::TableView* table_ = nullptr;  // child
    int builtCount_ = 0;
};
