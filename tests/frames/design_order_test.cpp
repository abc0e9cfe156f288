#include "frames/documentEditor.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <gtest/gtest.h>

// Each listed control starts a run of those after it; one not on the form starts none.
TEST(RestoreDesignOrder, RunsInTheListedOrderSkippingAStranger)
{
    using namespace platform::forms;
    Form form(QStringLiteral("frmRuns")), other(QStringLiteral("frmOther"));
    Label a(form, QStringLiteral("a")), b(form, QStringLiteral("b")), c(form, QStringLiteral("c")),
        d(form, QStringLiteral("d")), stranger(other, QStringLiteral("x"));
    documentEditor::RestoreDesignOrder(form, {&c, &stranger, &a});
    const Control *order[] = {&c, &d, &a, &b};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(order[i]->TabIndex(), i) << order[i]->Name().toStdString();
}
