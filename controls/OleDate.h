// SPDX-License-Identifier: GPL-2.0-or-later
// Dates as the list compares them: OLE Automation date values, a double
// counting days since midnight of 30 December 1899 whose fraction is the
// time of day. Before that day the fraction counts forwards from the whole
// (negative) day, so -1.25 is 29 December 1899, 06:00.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

double ToOleDate(const QDate& date, const QTime& time);

// Reads text as a date, a date and time, or a time of day, in the short
// and long formats of locale or as ISO 8601 ("2024-05-01", "2024-05-01
// 13:45", "2024-05-01T13:45:10"). False for anything else.
bool ParseOleDate(const QString& text, const QLocale& locale, double* pDate);

// Puts OLE date values in time order: values before the epoch have their
// fraction mirrored so that later times compare greater.
double ToContinuousDate(double date);
