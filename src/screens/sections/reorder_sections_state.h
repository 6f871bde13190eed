#pragma once

#include "screens/sections/section_list_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AzkarLibrary;
class ProgressStore;

// The reorder screen's state: the sections in library order, and where a
// dropped card goes. Every drop is applied (and stored) by the library at
// once; there is nothing to save or cancel.
class ReorderSectionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SectionListModel *sections READ sections CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)

public:
    explicit ReorderSectionsState(QObject *parent = nullptr);
    ReorderSectionsState(AzkarLibrary *library, ProgressStore *progress, QObject *parent = nullptr);
    ~ReorderSectionsState() override;
    Q_DISABLE_COPY_MOVE(ReorderSectionsState)

    [[nodiscard]] SectionListModel *sections() const { return _model.get(); }
    [[nodiscard]] static QString title() { return QStringLiteral("ترتيب الأقسام"); }
    [[nodiscard]] static QString hint()
    {
        return QStringLiteral("اسحب القسم من المقبض لتغيير مكانه في الصفحة الرئيسية.");
    }

    // A drop: the old position and the gap it landed in, counted before the
    // card was taken out.
    Q_INVOKABLE void drop(int oldIndex, int newIndex);
    // The keyboard's way: one step up (-1) or down (+1); false at an end.
    Q_INVOKABLE bool moveBy(int index, int delta);

private:
    QPointer<AzkarLibrary> _library;
    std::unique_ptr<SectionListModel> _model;
};
