// The cells that the document overviews share.
#include "rules/documentList.h"

#include "scripted_services.h"

#include "platform/core/currency.h"

#include <gtest/gtest.h>

using platform::Currency;
using platform::Variant;

namespace {

TEST(DocumentListCells, AmountsRoundHalvesAwayFromZero)
{
    testsupport::ScriptedServices services;
    const std::pair<double, const char *> cases[] = {
        {1210, "1210,00"}, {0.125, "0,13"}, {-0.125, "-0,13"}, {0.1249, "0,12"}, {-0.004, "0,00"}, {-12.5, "-12,50"},
        // Halves that a double of the amount holds a little below them.
        {1.015, "1,02"}, {2.675, "2,68"}, {-1.005, "-1,01"}, {987654321.005, "987654321,01"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(documentList::Amount(Variant(Currency::fromDouble(value))), text) << value;
    EXPECT_EQ(documentList::Amount(Variant::null()), "");
}

} // namespace
