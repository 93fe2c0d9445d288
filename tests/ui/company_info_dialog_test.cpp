// The Company Information window shows the whole company name.
#include "ui/company_info_dialog.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStyle>

#include "core/app_state.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"

namespace tallis {
namespace {

TEST(CompanyInfoDialog, TheNameBoxShowsTheWholeName) {
  test::App();
  for (const char* name : {"Orvik Services NZ Ltd", "Ltd",
                           "Orvik Services (NZ) Ltd, Franchise Holdings of the Southern Region"}) {
    SCOPED_TRACE(name);
    auto state = test::NewState();
    state->DataFileCompanyName = name;
    CompanyInfoModel model(*state);
    CompanyInfoDialog dialog(model, {});
    dialog.show();
    QLineEdit& box = *dialog.companyNameBox;
    EXPECT_EQ(box.text(), name);
    EXPECT_EQ(box.cursorPosition(), 0);  // shown from its start
    // The room for text: the box less its frame on both sides and the edit's two-pixel margins.
    const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    const int room =
        box.width() - 2 * frame - 4 - box.textMargins().left() - box.textMargins().right();
    EXPECT_GE(room, QFontMetrics(box.font()).horizontalAdvance(box.text()));
    EXPECT_GE(box.width(), box.sizeHint().width());
  }
}

}  // namespace
}  // namespace tallis
