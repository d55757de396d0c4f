// SPDX-License-Identifier: GPL-2.0-or-later
#include "OleDate.h"

#include <cmath>

namespace {

// Day zero of the OLE date scale.
const QDate kOleEpoch(1899, 12, 30);

// pDate is written only when both the date and the time are valid.
bool Store(const QDate& date, const QTime& time, double* pDate) {
    if (!date.isValid() || !time.isValid()) return false;
    *pDate = ToOleDate(date, time);
    return true;
}

}  // namespace

double ToOleDate(const QDate& date, const QTime& time) {
    const double days = static_cast<double>(kOleEpoch.daysTo(date));
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction is subtracted: 29 December 1899 at 06:00 gives days -1 and
    // fraction 0.25, so -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

bool ParseOleDate(const QString& input, const QLocale& locale, double* pDate) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return false;

    // Date-and-time formats are tried first, then date only at midnight, then time only, which
    // lands on the epoch day so the result is the fraction alone.
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDateTime dt = locale.toDateTime(text, locale.dateTimeFormat(format));
        if (dt.isValid()) return Store(dt.date(), dt.time(), pDate);
    }
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate d = locale.toDate(text, locale.dateFormat(format));
        if (d.isValid()) return Store(d, QTime(0, 0), pDate);
    }
    for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QTime t = locale.toTime(text, locale.timeFormat(format));
        if (t.isValid()) return Store(kOleEpoch, t, pDate);
    }

    // ISO 8601, with "T" or a blank between date and time.
    QString iso = text;
    // Qt's ISO parser wants "T", so a blank at position 10, right after "YYYY-MM-DD", is replaced.
    if (iso.size() > 10 && iso[10] == u' ') iso[10] = u'T';
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (dt.isValid()) return Store(dt.date(), dt.time(), pDate);
    // The unmodified text is tried last as a bare ISO date.
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (d.isValid()) return Store(d, QTime(0, 0), pDate);
    return false;
}

double ToContinuousDate(double date) {
    // Half a second, in days: values from there up need no mirroring.
    constexpr double kHalfSecond = -5.787037037037037e-6;
    if (date > kHalfSecond) return date;
    // Example: -1.25 (06:00) has whole -1 and gives -1 - (-0.25) = -0.75, while -1.75 (18:00 that
    // day) gives -0.25, so the later time compares greater.
    const double whole = std::ceil(date);
    return whole - (date - whole);
}
