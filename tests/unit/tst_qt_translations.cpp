#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void toolkitTextsInArabic_data()
    {
        QTest::addColumn<QString>("folder"); // "" for Qt's own, "empty", "broken"
        QTest::addColumn<bool>("loaded");
        QTest::addRow("Qt's translations folder") << "" << true;
        QTest::addRow("folder without them") << "empty" << false;
        QTest::addRow("unreadable catalogue") << "broken" << false;
    }

    void toolkitTextsInArabic()
    {
        QFETCH(QString, folder);
        QFETCH(bool, loaded);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (folder == QLatin1String("broken")) {
            QFile bad(dir.filePath(QStringLiteral("qt_ar.qm")));
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a catalogue");
        }
        if (!loaded) {
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(QStringLiteral("^Qt's Arabic translations not found in ")));
        }

        const bool ok = folder.isEmpty()
            ? installQtTranslations(QCoreApplication::instance())
            : installQtTranslations(QCoreApplication::instance(), dir.path());
        QCOMPARE(ok, loaded);

        // The buttons the toolkit labels itself, as its file dialog shows them.
        for (const char *text : { "Cancel", "Save", "Open" }) {
            const QString shown = QCoreApplication::translate("QPlatformTheme", text);
            if (loaded) {
                QVERIFY2(shown != QLatin1String(text), text);
                QVERIFY2(shown.front().script() == QChar::Script_Arabic, qPrintable(shown));
            } else {
                QCOMPARE(shown, QLatin1String(text));
            }
        }
        // Nothing is left behind when nothing was installed.
        QCOMPARE(
            QCoreApplication::instance()->findChildren<QTranslator *>().size(), loaded ? 1 : 0);
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
    }
};

QTEST_GUILESS_MAIN(TestQtTranslations)

#include "tst_qt_translations.moc"
