// A scrolling list of cells supplied by a data source. Only the cells that show are children of
// the container; cells scrolled out are kept for reuse (`dequeueCell`), so a long list costs
// as many nodes as fit in the view.
#pragma once

#include <map>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class TableView;

/// One row (or column) of a table. Placed by its bottom-left corner.
class TableViewCell : public Node {
  public:
    ENGINE_CREATE_FUNC(TableViewCell)
    /// Index the cell shows (-1 while unused).
    int getIdx() const { return idx_; }
    void setIdx(int i) { idx_ = i; }
    /// Marks the cell unused.
    virtual void reset() { idx_ = -1; }

  private:
    int idx_ = -1;
};

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    /// Size of cell `idx`; by default every cell has `cellSizeForTable`.
    virtual Size tableCellSizeForIndex(TableView* table, int idx) {
        return cellSizeForTable(table);
    }
    /// Size shared by every cell.
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    /// The cell for `idx` (a new one, or one from `table->dequeueCell()`, filled in).
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    /// A finger pressed and lifted on `cell` without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    /// A finger went down on `cell` / left it (lifted or started dragging).
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    /// `cell` is about to be taken off screen for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView {
  public:
    /// Which end cell 0 sits at in a vertical table.
    enum class VerticalFillOrder { TopDown, BottomUp };

    /// A vertical table of `viewSize` filled from `dataSource` (call reloadData once it is ready).
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    TableView();
    ~TableView() override;
    std::string getClassName() const override { return "TableView"; }
    bool initWithViewSize(const Size& viewSize, Node* container) override;

    void setDataSource(TableViewDataSource* s) { dataSource_ = s; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    /// Sets the table's delegate (also told about scrolling).
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    /// Asks the data source again for the count, sizes and visible cells. The first load shows
    /// cell 0; later ones keep the scroll position (a top-down list its distance from the top),
    /// brought into range.
    void reloadData();
    /// A cell scrolled out earlier, ready for reuse, or null.
    TableViewCell* dequeueCell();
    /// The visible cell showing `idx`, or null.
    TableViewCell* cellAtIndex(int idx) const;
    /// Asks the data source for cell `idx` again (when it is visible).
    void updateCellAtIndex(int idx);
    /// Number of cells as of the last reload.
    int numberOfCells() const { return cellCount_; }
    /// Where cell `idx` sits in the container (its bottom-left corner).
    Vec2 offsetFromIndex(int idx) const;
    /// Index of the cell under a container point, or -1.
    int indexFromOffset(const Vec2& containerPoint) const;
    /// Visible cells, by index.
    const std::map<int, TableViewCell*>& visibleCells() const { return used_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  protected:
    void onScrolled() override;

  private:
    bool vertical() const { return direction_ != Direction::Horizontal; }
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, int idx);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<float> starts_;  // cumulative extents along the axis; cellCount_ + 1 entries
    int cellCount_ = 0;
    std::map<int, TableViewCell*> used_;  // held by the container
    std::vector<RefPtr<TableViewCell>> freed_;
    bool loaded_ = false;
    bool updating_ = false;
    int touchedIdx_ = -1;
};

}  // namespace engine
