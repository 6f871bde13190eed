#include "core/labels.h"

QString Labels::times(int n)
{
    if (n <= 1)
        return QStringLiteral("مرة واحدة");
    if (n == 2)
        return QStringLiteral("مرتان");
    if (n <= 10)
        return QString::number(n) + QStringLiteral(" مرات");
    return QString::number(n) + QStringLiteral(" مرة");
}

QString Labels::azkarCount(int n)
{
    if (n <= 0)
        return QStringLiteral("لا توجد أذكار");
    if (n == 1)
        return QStringLiteral("ذكر واحد");
    if (n == 2)
        return QStringLiteral("ذكران");
    if (n <= 10)
        return QString::number(n) + QStringLiteral(" أذكار");
    return QString::number(n) + QStringLiteral(" ذكرًا");
}

QString Labels::completedOf(int done, int total)
{
    return QStringLiteral("أتممت %1 من %2").arg(done).arg(total);
}
