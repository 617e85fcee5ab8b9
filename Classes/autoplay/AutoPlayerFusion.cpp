// The bot on the fusion panel: it fuses in the first of the day's free friends it can see,
// once per opening, and goes on to the battle preparation, with or without a friend.
#include "app/LayoutPanel.h"
#include "autoplay/AutoPlayer.h"
#include "data/UserContent.h"
#include "fusion/FusionRules.h"
#include "fusion/HetiView.h"
#include "fusion/UIHetiTiao.h"
#include "ui/Widgets.h"

using namespace engine;

bool AutoPlayer::answerFusion(LayoutPanel* panel) {
    auto* view = static_cast<HetiView*>(panel);
    if (fusionVisit_ != panel) {
        fusionVisit_ = panel;
        const UserContent* uc = UserContent::usercontent();
        TableView* table = view->table();
        Rect shown;
        if (table) {
            const Vec2 low = table->convertToWorldSpace({0, 0});
            const Vec2 high = table->convertToWorldSpace(
                {table->getViewSize().width, table->getViewSize().height});
            shown = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        }
        for (size_t i = 0; table && i < uc->fusionList.size(); ++i) {
            if (uc->fusionList[i].kind != FusionRules::kFree) continue;
            UIHetiTiao* row = view->rowAt(static_cast<int>(i));
            if (!row || !row->pBack) continue;
            const Vec2 at = ui::worldCentre(row->pBack.get());
            // A row scrolled out of the table's window takes no touch.
            if (!shown.containsPoint(at)) continue;
            tap(at);
            return true;
        }
    }
    return pressButton(view->pShopStart.get());
}
