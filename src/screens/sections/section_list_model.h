#pragma once

#include "models/azkar_section.h"
#include "screens/shared/keyed_list_model.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AzkarLibrary;
class ProgressStore;

// The library's sections in the user's order, one row each, with today's
// progress. Follows the library and the progress store by itself.
class SectionListModel final : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens' state classes")

public:
    enum Role {
        SectionRole = Qt::UserRole + 1,
        TypeRole,
        TitleRole,
        CompletedRole, // azkar of the section complete today
        AzkarCountRole,
        AzkarCountLabelRole, // "7 أذكار"
        StartedRole,
        ImmutableRole,
    };
    Q_ENUM(Role)

    SectionListModel(AzkarLibrary *library, ProgressStore *progress, QObject *parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<AzkarSection> &sections() const { return _sections; }
    // Re-reads the library (done on every change it notifies).
    void refresh();

private:
    struct Progress
    {
        int completed = 0;
        bool started = false;
        bool operator==(const Progress &) const = default;
    };
    [[nodiscard]] Progress _progressOf(const AzkarSection &section) const;
    // Tells the views about the rows whose progress moved (a count touches
    // one section, not all of them).
    void _progressChanged();

    QPointer<AzkarLibrary> _library;
    QPointer<ProgressStore> _progress;
    QList<AzkarSection> _sections;
    QList<Progress> _shown; // what the views were last told, row by row
};
