#pragma once

#include <QColor>

#include <array>

// One icon a user can give a section: a code point of the Material icon
// font (what a section stores) and its Arabic name, shown as the tooltip.
struct SectionIcon
{
    uint icon;
    const char16_t *label;
};

// The icons of the section editor's picker, in the order it shows them.
// The built-in morning and evening sections use the first two.
inline constexpr std::array<SectionIcon, 32> sectionIconChoices = { {
    { 0xF02AE, u"الصباح" },
    { 0xF0008, u"المساء" },
    { 0xF5B8, u"النوم" },
    { 0xF553, u"الاستيقاظ" },
    { 0xF0355, u"الصلاة" },
    { 0xF8B4, u"القرآن" },
    { 0xF59C, u"كتاب" },
    { 0xF029B, u"الدعاء" },
    { 0xF55C, u"الاستغفار" },
    { 0xF0144, u"السكينة" },
    { 0xF738, u"القلب" },
    { 0xF016B, u"التحصين" },
    { 0xF773, u"السفر" },
    { 0xF6B3, u"الركوب" },
    { 0xF7F5, u"المنزل" },
    { 0xF6D8, u"الخروج" },
    { 0xF0108, u"الطعام" },
    { 0xF03B4, u"الوضوء" },
    { 0xF025F, u"المطر" },
    { 0xF0823, u"الرعد" },
    { 0xF7DE, u"الشفاء" },
    { 0xF733, u"الأسرة" },
    { 0xF63C, u"الأطفال" },
    { 0xF012E, u"العلم" },
    { 0xF02C7, u"العمل" },
    { 0xF71C, u"المناسبات" },
    { 0xF012B, u"الأوقات" },
    { 0xF5E3, u"الهلال" },
    { 0xF01D4, u"نجمة" },
    { 0xF01AD, u"زهرة" },
    { 0xF004E, u"شجرة" },
    { 0xF855, u"فائدة" },
} };

// The colours a section can take, in the order of the editor's dots. Two
// colours are the same choice when their ARGB values are equal.
inline constexpr std::array<QRgb, 12> sectionColorChoices = {
    0xFF0E7C6B,
    0xFF2E7D32,
    0xFF00838F,
    0xFF1E6FC8,
    0xFF3F4A9E,
    0xFF6A3FA0,
    0xFFB0306A,
    0xFFC0392B,
    0xFFD9730D,
    0xFFC68A00,
    0xFF795548,
    0xFF546E7A,
};
