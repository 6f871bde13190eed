#!/usr/bin/env bash
# A blind user's way through the app: Orca, the screen reader, on a private
# accessibility bus; the real binary in the list–detail layout (1024x900);
# keys only. What Orca would speak is read from its log and checked against
# the app's own Arabic texts (never Orca's English role words): the morning
# azkar opened from their card and their first zikr read out, counting
# through the first three, a short section of the user's own counted to its
# completion, a search's count of results, a day of "سجلّي", and the notice
# of a stored file that could not be read.
E2E_SCREEN=1024x900 E2E_WINDOW=1024x900
source "$(dirname "$0")/lib.sh"
start_x
start_a11y
start_orca

# A section of the user's own: three azkar, the second said three times.
# Yesterday the morning azkar were completed.
python3 - "$DATA/preferences.json" <<'PY'
import datetime, json, sys
zikr = lambda n, text, count: {"id": f"custom_1700000000000000#{n}", "text": text,
                                "count": count, "info": ""}
section = {"title": "أذكاري", "icon": 983726, "iconType": "icon", "iconColor": 4294967295,
           "color": 4282337950, "textColor": 4279969314, "type": "custom_1700000000000000",
           "enabled": True, "isImmutable": False,
           "azkar": [zikr(0, "سبحان الله وبحمده", 1), zikr(1, "لا إله إلا الله", 3),
                     zikr(2, "أستغفر الله، وهذا للاختبار", 1)]}
yesterday = (datetime.date.today() - datetime.timedelta(days=1)).isoformat()
json.dump({"userSections": [json.dumps(section, ensure_ascii=False)],
           "historySections": ["أذكار الصباح=أذكار الصباح"],
           "history": [f"{yesterday} 0=39"]},
          open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY

start_app
wait_window || fail "window did not appear"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
sleep 0.5

# The morning azkar from their card: the section, the position, the text of
# the first zikr and how often it is said; each of them once, up to the
# first count.
tab_to "أذكار الصباح" 20
OPENED=$HEARD_MARK
keys Return
heard_wait "أذكار الصباح"
heard_wait "الذكر 1 من 39، بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ (1) الْحَمْدُ لِلَّهِ" \
  "وَلَا الضَّالِّينَ (7)، التكرار: مرة واحدة"

# The first three are each said once: a count completes one, and the
# reader moves on to the next and reads it.
keys space
heard_wait "اكتمل هذا الذكر"
heard_once "$OPENED" "أذكار الصباح" "الذكر 1 من 39" "الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ"
heard_wait "الذكر 2 من 39، " "ذَٰلِكَ الْكِتَابُ لَا رَيْبَ"
keys space
heard_wait "اكتمل هذا الذكر"
heard_wait "الذكر 3 من 39، " "الْحَيُّ الْقَيُّومُ"
keys space
heard_wait "اكتمل هذا الذكر"
heard_wait "الذكر 4 من 39، " "لِّلَّهِ مَا فِي السَّمَاوَاتِ"

# Escape gives the keyboard back to the card that opened the reader.
keys Escape
heard_wait "أذكار الصباح، أتممت 3 من 39"

# Opened again, the reader stands on the first zikr not yet done and says
# it once.
OPENED=$HEARD_MARK
keys Return
heard_wait "الذكر 4 من 39، " "لِّلَّهِ مَا فِي السَّمَاوَاتِ"
keys Escape
heard_wait "أذكار الصباح، أتممت 3 من 39"
heard_once "$OPENED" "الذكر 4 من 39" "لِّلَّهِ مَا فِي السَّمَاوَاتِ"

# The user's own section, counted to its end: what is left after each
# count, each new zikr, then the completion. The second zikr is counted on
# the counter button, the next stop of Tab after the text.
tab_to "أذكاري" 30
keys Return
heard_wait "الذكر 1 من 3، سبحان الله وبحمده، التكرار: مرة واحدة"
keys space
heard_wait "اكتمل هذا الذكر"
heard_wait "الذكر 2 من 3، لا إله إلا الله، التكرار: 3 مرات"
keys Tab
heard_wait "عدّ، المتبقي 3 من 3"
keys space
heard_wait "بقي 2 من 3"
keys space
heard_wait "بقي 1 من 3"
keys space
heard_wait "اكتمل هذا الذكر"
heard_wait "الذكر 3 من 3، أستغفر الله، وهذا للاختبار"
keys space
heard_wait "تقبّل الله منك، أتممت «أذكاري» لهذا اليوم."

# Escape answers the completion "stay": the keyboard is back on the
# counter. Another leaves the reader for the section's card, now done.
keys Escape
heard_wait "اكتمل هذا الذكر"
keys Escape
heard_wait "أذكاري، اكتمل اليوم"

# Search: once typing pauses, the number of results.
keys ctrl+f
paste_text "للاختبار"
heard_wait "نتيجة واحدة"
keys Escape

# "سجلّي" from the sections tab: the calendar opens on today, and the
# arrows say each day and what was done on it (right is back in time).
sleep 0.5
keys ctrl+h
heard_wait "$(date +%-d) " "أتممت أذكاري"
keys Right
heard_wait "$(date -d yesterday +%-d) " "أتممت أذكار الصباح"
keys Left
heard_wait "أتممت أذكاري"

keys ctrl+q
wait_exit || fail "did not quit"

# A stored file that cannot be read: its notice is read out as the window
# comes up.
printf '{ not json' >"$DATA/preferences.json"
heard_mark
start_app
wait_window || fail "window did not appear"
heard_wait "تعذّرت قراءة البيانات المحفوظة، فبدأ التطبيق بلا بيانات."
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e screen reader: ok"
