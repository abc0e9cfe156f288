#pragma once

// The rule of automatic invoice copies without a window: the three fixed lists of the
// rule, the wording of its count labels and the dates on which a copy is offered next.
// Weekdays run from Monday 1 to Sunday 7; no public holidays count.

#include <QDate>
#include <QString>

namespace copyDates {

struct Entry {
    const char *text;
    int value;
};

// The order list: the value 99 (anything above 98) is the last one.
inline constexpr Entry kOrders[] = {{"První", 1}, {"Druhý", 2}, {"Třetí", 3}, {"Čtvrtý", 4}, {"Poslední", 99}};
// The day kinds: 10 any day, 11 Monday to Friday, 12 Saturday or Sunday, 1 to 7 that weekday.
inline constexpr Entry kDayKinds[] = {{"Den", 10},     {"Pracovní den", 11}, {"Víkendový den", 12}, {"Pondělí", 1},
                                      {"Úterý", 2},    {"Středa", 3},        {"Čtvrtek", 4},        {"Pátek", 5},
                                      {"Sobota", 6},   {"Neděle", 7}};
inline constexpr Entry kMonths[] = {{"Leden", 1},    {"Únor", 2},   {"Březen", 3},   {"Duben", 4},
                                    {"Květen", 5},   {"Červen", 6}, {"Červenec", 7}, {"Srpen", 8},
                                    {"Září", 9},     {"Říjen", 10}, {"Listopad", 11}, {"Prosinec", 12}};

// The counted period of a count label.
enum class Unit { Day, Week, Month };
// The label for a count as its box's text reads (the leading number, "." decimals);
// empty when the label is to stay as it is (below 0, or a fraction below 2 other than 1).
QString countWording(Unit unit, const QString &countText);

// The day of the month `day` (held to 1..31) in the month, lowered until it exists.
int existingDay(int year, int month, int day);

// The ordinal-th (1..4, or the last for 99 and above) day of the kind in the month of
// `target`; `fallback` for a kind or an ordinal outside the lists.
QDate dayOfKind(int ordinal, int kind, QDate target, QDate fallback);

// The second variants of the month and year rules. A negative month: the monthly rule,
// `count` months after the base month. A month 1..12: the yearly rule in that month, in
// the base year when the month is later than the base month, else in the next year;
// a result in the current year that is not after today moves on one year, once.
// Any other month gives the base date.
QDate nextCopyDate(int ordinal, int kind, int month, int count, QDate base, QDate today);

// The week rule: the weekday (1..7) of the week in which base + weeks lies.
QDate weekRule(QDate base, int weeks, int weekday);
// The month rule: day `day` of the month `months` after the base month; the day is
// lowered in place until it exists.
QDate monthRule(QDate base, int months, int &day);
// The year rule: day `day` of the month in the base year, one year later when that
// date is not after today; the day is lowered in place until it exists.
QDate yearRule(QDate base, int month, int &day, QDate today);

} // namespace copyDates
