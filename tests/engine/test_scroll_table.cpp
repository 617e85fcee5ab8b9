// Scroll views and tables: dragging, range and spring-back, gliding, which touches they take,
// which cells a table keeps, cell reuse, and taps versus drags.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"

using namespace engine;

namespace {

// One finger that talks straight to the touch dispatcher. The same Touch is used from down to up:
// start stays where the finger landed, while previous trails location by one event.
struct Finger {
    Touch t;
    TouchDispatcher* d() { return Director::getInstance()->getTouchDispatcher(); }
    void down(float x, float y) {
        t.start = t.previous = t.location = {x, y};
        d()->touchBegan(t);
    }
    void move(float x, float y) {
        // Must come before the new location is stored, or the step between the two would always be
        // zero.
        t.previous = t.location;
        t.location = {x, y};
        d()->touchMoved(t);
    }
    void up() {
        t.previous = t.location;
        d()->touchEnded(t);
    }
};

// Claims every touch that reaches it and counts them, which shows whether something in front of it
// took the touch first.
struct Catcher : Layer {
    ENGINE_CREATE_FUNC(Catcher)
    int began = 0;
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
};

class ScrollFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    // Runs whole frames of 1/60 s, so step(30) is half a second.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->step(1.0f / 60);
            Director::getInstance()->endFrame();
        }
    }
    Scene* scene = nullptr;
    Finger finger;
};

// The view covers x 10..110 and y 20..120 of the scene. Its 300-point content starts at the
// minimum offset, which shows the top of the content because y grows upwards.
class ScrollViewTest : public ScrollFixture {
  protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        view = ScrollView::create({100, 100});
        view->setPosition(10, 20);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize({100, 300});
        view->setContentOffset(view->minContainerOffset());
        scene->addChild(view);
    }
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, RangeRunsFromTheTopOfTheContentToItsBottom) {
    // The lower limit is view height less content height: 100 - 300 = -200.
    EXPECT_EQ(view->minContainerOffset(), (Vec2{0, -200}));
    EXPECT_EQ(view->maxContainerOffset(), (Vec2{0, 0}));
    EXPECT_EQ(view->getContentSize(), (Size{100, 300}));
    // Content shorter than the view rests at its top.
    view->setContentSize({100, 40});
    EXPECT_EQ(view->minContainerOffset(), view->maxContainerOffset());
    // Here the same sum is positive, 100 - 40 = 60, and both limits take that value, so the
    // content has nowhere to go.
    EXPECT_EQ(view->maxContainerOffset(), (Vec2{0, 60}));
}

TEST_F(ScrollViewTest, DragMovesTheContentAndOverscrollSpringsBack) {
    finger.down(60, 70);
    finger.move(60, 75);  // within a tap: nothing moves yet
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -200}));
    // The 5 points held back as a possible tap are not lost: the offset becomes -200 + (120 - 70)
    // = -150, not -155.
    finger.move(60, 120);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -150}));
    finger.move(80, 100);  // vertical only: the sideways part is dropped
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -170}));

    // Pulled past the bottom end: it gives a little way, no further.
    finger.move(80, 0);
    // Followed exactly, the finger would bring the offset to -170 - 100 = -270. The pull is held
    // at 20 points beyond the end.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -220);
    step(10);  // the finger rests before lifting: no throw
    finger.up();
    // The way back into range counts as scrolling too, and half a second is enough for it.
    EXPECT_TRUE(view->isScrolling());
    step(30);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -200}));
}

TEST_F(ScrollViewTest, WithoutBounceTheDragStopsAtTheEnds) {
    view->setBounceable(false);
    finger.down(60, 70);
    finger.move(60, 0);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -200}));
    // Movement counts from where the content stopped, not from where the finger first landed: -200
    // + 110 = -90. The 70 points pulled against the end need not be undone first.
    finger.move(60, 110);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -90}));
    // With bounce off, an offset set from code is held to the range as well.
    view->setContentOffset({0, 50});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndComesToRestInRange) {
    struct Log : ScrollViewDelegate {
        int calls = 0;
        void scrollViewDidScroll(ScrollView*) override { ++calls; }
    } log;
    view->setDelegate(&log);
    finger.down(60, 40);
    finger.move(60, 50);
    // A frame between the two moves lets time pass, so that the drag has a speed to glide on with
    // when the finger lifts.
    step(1);
    finger.move(60, 60);
    finger.up();
    const float released = view->getContentOffset().y;
    EXPECT_FLOAT_EQ(released, -180);
    step(1);
    EXPECT_GT(view->getContentOffset().y, released);
    // Counted after one gliding frame, so that the later comparison proves that gliding reports to
    // the delegate, not only dragging.
    const int during = log.calls;
    // Five seconds, ample for the glide to die down. It must cover more than 20 points of its own
    // and still end within the range.
    step(300);
    EXPECT_FALSE(view->isScrolling());
    const float rest = view->getContentOffset().y;
    EXPECT_GT(rest, released + 20);
    EXPECT_GE(rest, -200);
    EXPECT_LE(rest, 0);
    EXPECT_GT(log.calls, during);

    // A finger on a gliding view catches it.
    finger.down(60, 40);
    finger.move(60, 60);
    step(1);
    finger.move(60, 80);
    finger.up();
    step(2);
    finger.down(60, 40);
    // Read after the finger lands. It has to stay the same for ten frames although the finger
    // never moves.
    const float caught = view->getContentOffset().y;
    step(10);
    EXPECT_EQ(view->getContentOffset().y, caught);
    finger.up();
}

TEST_F(ScrollViewTest, TakesOnlyTouchesThatStartInsideItsView) {
    auto* below = Catcher::create();
    below->setTouchPriority(10);
    below->setTouchEnabled(true);
    scene->addChild(below);
    // The lower number is asked first, so the view can refuse or take a touch before the catcher,
    // at 10, hears of it.
    view->setTouchPriority(-5);

    finger.down(200, 70);  // outside
    finger.up();
    EXPECT_EQ(below->began, 1);
    finger.down(50, 60);  // inside: claimed and swallowed
    finger.up();
    EXPECT_EQ(below->began, 1);
    // A hidden view takes nothing, so the same touch now reaches the catcher.
    view->setVisible(false);
    finger.down(50, 60);
    finger.up();
    EXPECT_EQ(below->began, 2);
}

// ---------------------------------------------------------------------------------------------

struct Source : TableViewDataSource, TableViewDelegate {
    int count = 20;
    Size cell{100, 40};
    int made = 0;
    std::vector<int> touched;
    std::vector<int> recycled;
    Size cellSizeForTable(TableView*) override { return cell; }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        // Null means that no spare cell is waiting, and only then is one made. That is how made
        // measures reuse.
        TableViewCell* c = table->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            ++made;
        }
        c->setContentSize(cell);
        return c;
    }
    int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell* c) override {
        recycled.push_back(c->getIdx());
    }
};

class TableViewTest : public ScrollFixture {
  protected:
    // The fill order is set before reloadData lays the cells out. Tables made in one test share
    // the source and its counters.
    TableView* make(TableView::VerticalFillOrder order) {
        TableView* t = TableView::create(&source, {100, 100});
        t->setDelegate(&source);
        t->setVerticalFillOrder(order);
        t->setPosition(10, 20);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    // Gathers the indexes into a set, so that a comparison catches missing and surplus cells
    // alike.
    static std::set<int> shown(const TableView* t) {
        std::set<int> s;
        for (const auto& [idx, cell] : t->visibleCells()) s.insert(idx);
        return s;
    }
    Source source;
};

TEST_F(TableViewTest, KeepsOnlyTheVisibleCellsAndReusesThem) {
    TableView* t = make(TableView::VerticalFillOrder::TopDown);
    // 100 points of view over 40-point cells: two whole ones and half of the third.
    EXPECT_EQ(shown(t), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 3u);
    // Cell 0 at the top of the view.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 40}), (Vec2{10, 120}));
    // Positions are bottom edges, so top down cell 1 sits at 800 - 2 * 40 = 720.
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), (Vec2{0, 720}));

    std::set<TableViewCell*> first;
    for (const auto& [idx, cell] : t->visibleCells()) first.insert(cell);
    // The top is at 100 - 800 = -700. 200 / 40 = 5 makes cell 5 the first one shown, and none of
    // the first three remain.
    t->setContentOffset({0, -500});  // 200 points down from the top
    EXPECT_EQ(shown(t), (std::set<int>{5, 6, 7}));
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 3u);
    for (const auto& [idx, cell] : t->visibleCells()) {
        // Each cell now shown is one of the three objects from before, carrying a new index.
        EXPECT_EQ(first.count(cell), 1u) << idx;
        EXPECT_EQ(cell->getIdx(), idx);
    }
    EXPECT_EQ(source.made, 3);
    EXPECT_EQ(source.recycled.size(), 3u);

    // Straddling a boundary shows the partial cells on both sides.
    t->setContentOffset({0, -510});
    // 190 points down, the view spans 190..290: 190 / 40 = 4.75 starts within cell 4 and 290 / 40
    // = 7.25 ends within cell 7. This is the one place that needs a fourth cell.
    EXPECT_EQ(shown(t), (std::set<int>{4, 5, 6, 7}));
    EXPECT_EQ(t->cellAtIndex(3), nullptr);
    t->setContentOffset({0, -700});  // back to the top
    EXPECT_EQ(shown(t), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 3u);
    t->setContentOffset({0, -510});

    // Fewer cells after a reload: as far down as the shorter list goes.
    source.count = 4;
    t->reloadData();
    // Four cells are 160 high, so the table can go down only 60 points, not 190. It stops at
    // offset 0 and shows 60..160, which are cells 1 to 3.
    EXPECT_EQ(t->getContentOffset(), (Vec2{0, 0}));
    EXPECT_EQ(shown(t), (std::set<int>{1, 2, 3}));
    EXPECT_LE(source.made, 4);
}

TEST_F(TableViewTest, FillOrderPutsCellZeroAtEitherEnd) {
    TableView* up = make(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(shown(up), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(up->cellAtIndex(0)->convertToWorldSpace({0, 0}), (Vec2{10, 20}));
    // The point is in content coordinates, so y 45 lies in cell 1. 800 is the full height and
    // already past the last cell, hence -1.
    EXPECT_EQ(up->indexFromOffset({5, 45}), 1);
    EXPECT_EQ(up->indexFromOffset({5, 800}), -1);

    source.count = 2;  // shorter than the view: rests at the top either way
    TableView* shortDown = make(TableView::VerticalFillOrder::TopDown);
    EXPECT_EQ(shortDown->cellAtIndex(0)->convertToWorldSpace({0, 40}), (Vec2{10, 120}));
    TableView* shortUp = make(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(shortUp->cellAtIndex(1)->convertToWorldSpace({0, 40}), (Vec2{10, 120}));
}

TEST_F(TableViewTest, HorizontalTablesRunLeftToRight) {
    source.cell = {30, 100};
    TableView* t = TableView::create(&source, {100, 100});
    t->setDirection(ScrollView::Direction::Horizontal);
    scene->addChild(t);
    t->reloadData();
    // 100 / 30 is a little over 3, so the fourth cell shows in part.
    EXPECT_EQ(shown(t), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(t->cellAtIndex(3)->getPosition(), (Vec2{90, 0}));
    t->setContentOffset({-300, 0});
    EXPECT_EQ(shown(t), (std::set<int>{10, 11, 12, 13}));
}

TEST_F(TableViewTest, ATapTouchesItsCellAndADragDoesNot) {
    TableView* t = make(TableView::VerticalFillOrder::TopDown);
    struct Case {
        Vec2 at;
        int expected;
    };
    // Cell 0 covers scene y 80..120, cell 1 40..80.
    for (const Case& c : {Case{{50, 100}, 0}, Case{{50, 50}, 1}, Case{{50, 30}, 2}}) {
        source.touched.clear();
        finger.down(c.at.x, c.at.y);
        finger.move(c.at.x + 3, c.at.y - 2);  // a shaky tap is still a tap
        finger.up();
        EXPECT_EQ(source.touched, (std::vector<int>{c.expected})) << c.at.y;
    }

    source.touched.clear();
    finger.down(50, 50);
    finger.move(50, 70);
    EXPECT_EQ(t->getContentOffset(), (Vec2{0, -680}));
    // Once a touch has become a drag it stays one, even if it ends exactly where it began.
    finger.move(50, 50);  // back where it started, but it was a drag
    finger.up();
    step(30);
    EXPECT_TRUE(source.touched.empty());
    EXPECT_EQ(t->getContentOffset(), (Vec2{0, -700}));

    finger.down(200, 50);  // outside the view
    finger.up();
    EXPECT_TRUE(source.touched.empty());
}

}  // namespace
