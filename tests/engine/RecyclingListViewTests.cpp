#include <gtest/gtest.h>

#include <map>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RecyclingListView.h"
#include "engine/Text.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::RecyclingCellView;
using engine::RecyclingListView;
using quorlin::test::AppFixture;

// A row cell that counts how often it was made.
class RowCell : public RecyclingCellView {
public:
    static int made;
    int shown = -1;

protected:
    void Awake() override { ++made; }
};
int RowCell::made = 0;

// Rows of 100 units; every fifth row is a taller "header" row of another kind.
class Rows : public engine::RecyclingListDataSource {
public:
    int count = 50;
    RowCell* rowTemplate = nullptr;
    RowCell* headerTemplate = nullptr;
    std::map<int, int> asked;  // data index -> times asked for a cell

    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int i) override { return i % 5 == 0 ? 150.0f : 100.0f; }
    RecyclingCellView* GetCellView(RecyclingListView& list, int i, int) override {
        ++asked[i];
        auto* cell = static_cast<RowCell*>(list.GetCellView(i % 5 == 0 ? *headerTemplate : *rowTemplate));
        cell->shown = i;
        return cell;
    }
};

class RecyclingList : public AppFixture {
protected:
    Rows rows;
    RecyclingListView* list = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        RowCell::made = 0;
        engine::ComponentFactory::Register<RowCell>("RowCell");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        GameObject* canvas = GameObject::CreateWithRect("Canvas");
        canvas->AddComponent<engine::Canvas>();

        GameObject* templates = GameObject::CreateWithRect("Templates", canvas->GetTransform());
        templates->SetActive(false);
        rows.rowTemplate = GameObject::CreateWithRect("Row", templates->GetTransform())->AddComponent<RowCell>();
        rows.headerTemplate = GameObject::CreateWithRect("Header", templates->GetTransform())->AddComponent<RowCell>();

        GameObject* view = GameObject::CreateWithRect("List", canvas->GetTransform());
        view->GetRectTransform()->SetSizeDelta({600, 450});
        list = view->AddComponent<RecyclingListView>();
        list->SetSpacing(10);
        list->SetDataSource(&rows);
        list->ReloadData();
    }

    std::vector<int> Shown() const {
        std::vector<int> out;
        for (RecyclingCellView* c : list->ActiveCellViews()) out.push_back(c->GetDataIndex());
        return out;
    }
};

TEST_F(RecyclingList, OnlyRowsInViewHaveCellsAndLeavingCellsAreReusedByKind) {
    // Rows at 0 (150), 160, 270, 380, 490 (100 each + 10 spacing): 450 units show rows 0..3.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->GetCellPosition(5), 150 + 10 + 4 * 110.0f);
    EXPECT_EQ(list->ScrollSize(), 10 * 150 + 40 * 100 + 49 * 10 - 450.0f);
    const int madeAtFirst = RowCell::made;
    EXPECT_EQ(madeAtFirst, 4);

    // Scrolling down a long way and back makes few new cells: they come back from the pool.
    for (float p = 0; p <= list->ScrollSize(); p += 37) list->SetScrollPosition(p);
    list->SetScrollPosition(0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_LE(RowCell::made, 8);
    // Every cell shows the row it was last given, and has the kind of its row.
    for (RecyclingCellView* c : list->ActiveCellViews()) {
        EXPECT_EQ(static_cast<RowCell*>(c)->shown, c->GetDataIndex());
        EXPECT_EQ(c->GetCellKind(), c->GetDataIndex() % 5 == 0 ? "Header" : "Row");
    }

    // A reload with fewer rows puts the extra cells in the pool.
    rows.count = 2;
    list->ReloadData();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list->ScrollSize(), 0);
    EXPECT_GE(list->PooledCount(), 2u);
    const int before = RowCell::made;
    rows.count = 50;
    list->ReloadData(1);  // to the end
    EXPECT_EQ(list->GetScrollPosition(), list->ScrollSize());
    EXPECT_EQ(Shown().back(), 49);
    EXPECT_LE(RowCell::made, before + 2);
}

TEST_F(RecyclingList, JumpsLandOnTheirRowAndCompleteExactlyOnce) {
    int done = 0;
    // At once: row 10's start at the top of the view, the spacing before it counted in.
    list->JumpToDataIndex(10, 0, 0, true, engine::Ease::Linear, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), list->GetCellPosition(10) - 10);
    EXPECT_EQ(Shown().front(), 10);  // row 9 ends where the view starts
    EXPECT_TRUE(list->GetCellViewAtDataIndex(10) != nullptr);

    // Eased over half a second of unscaled time, the row's middle to the view's middle.
    engine::Clock::SetTimeScale(0);
    list->JumpToDataIndex(20, 0.5f, 0.5f, false, "OutQuad", 0.5f, [&] { ++done; });
    EXPECT_TRUE(list->IsJumping());
    Tick(0.25);
    EXPECT_EQ(done, 1);
    const float target = list->GetCellPosition(20) + list->GetCellSize(20) / 2 - 225;
    EXPECT_GT(list->GetScrollPosition(), list->GetCellPosition(10) - 10);
    EXPECT_LT(list->GetScrollPosition(), target);
    Tick(0.3);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), target);
    Tick(1);
    EXPECT_EQ(done, 2);

    // A jump cut short by another, by a reload or by the list's end still completes once.
    list->JumpToDataIndex(30, 0, 0, true, engine::Ease::Linear, 1, [&] { ++done; });
    list->JumpToDataIndex(40, 0, 0, true, engine::Ease::Linear, 1, [&] { ++done; });
    EXPECT_EQ(done, 3);
    list->ReloadData();
    EXPECT_EQ(done, 4);
    list->JumpToDataIndex(99, 0, 0, true, engine::Ease::Linear, 1, [&] { ++done; });  // beyond the rows: the last
    EXPECT_TRUE(Logs().Contains("outside the 50 rows", engine::LogLevel::Warning));
    GameObject::DestroyImmediate(list->GetGameObject());
    EXPECT_EQ(done, 5);
    TickFrames(3);
    EXPECT_EQ(done, 5);
}

}  // namespace
