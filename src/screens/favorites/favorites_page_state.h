#pragma once

#include "screens/shared/keyed_list_model.h"
#include "services/azkar_library.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppSettings;
class ProgressStore;

// The favourites in the user's order, keyed by zikr id, with what each
// card shows. Follows the library and the progress store.
class FavoritesModel final : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FavoritesPageState")

public:
    enum Role {
        ZikrRole = Qt::UserRole + 1,
        IdRole,
        SectionRole,
        SectionTitleRole,
        TextRole, // trimmed
        TimesRole, // Labels.times of the count, or "" when said once
        DoneRole, // complete today
    };
    Q_ENUM(Role)

    FavoritesModel(AzkarLibrary *library, ProgressStore *progress, QObject *parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<FavoriteEntry> &entries() const { return _entries; }
    void refresh();

private:
    QPointer<AzkarLibrary> _library;
    QPointer<ProgressStore> _progress;
    QList<FavoriteEntry> _entries;
};

// What the favourites page decides: the read-all card's texts, what a read
// opens, removal with its undo, and where a dropped card goes.
class FavoritesPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FavoritesModel *favorites READ favorites CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int completed READ completed NOTIFY changed)
    Q_PROPERTY(QString readAllText READ readAllText NOTIFY changed)
    Q_PROPERTY(QString readerTitle READ readerTitle CONSTANT)

public:
    static inline const QString kRemovedText = QStringLiteral("أُزيل من المفضلة");
    static inline const QString kUndoText = QStringLiteral("تراجع");

    explicit FavoritesPageState(QObject *parent = nullptr);
    FavoritesPageState(AzkarLibrary *library, ProgressStore *progress, QObject *parent = nullptr);
    ~FavoritesPageState() override;
    Q_DISABLE_COPY_MOVE(FavoritesPageState)

    [[nodiscard]] FavoritesModel *favorites() const { return _model.get(); }
    [[nodiscard]] bool isEmpty() const { return total() == 0; }
    [[nodiscard]] int total() const { return _model->rowCount(); }
    [[nodiscard]] int completed() const;
    // "أتممت 2 من 5 اليوم"
    [[nodiscard]] QString readAllText() const;
    [[nodiscard]] static QString readerTitle() { return QStringLiteral("المفضلة"); }

    // Asks for the reader over all favourites, at `index` or (undefined) at
    // the reader's own start.
    Q_INVOKABLE void read(const QVariant &index = QVariant());
    // Removes the favourite and asks for the undo snack bar.
    Q_INVOKABLE void remove(const QString &id);
    // The snack bar's "تراجع": puts the id back where it was, unless it was
    // marked again meanwhile.
    Q_INVOKABLE void undoRemove(const QString &id, int position);
    // A drop: the old position and the gap it landed in, counted before the
    // card was taken out.
    Q_INVOKABLE void drop(int oldIndex, int newIndex);
    // The keyboard's way: one step up (-1) or down (+1); false at an end.
    Q_INVOKABLE bool moveBy(int index, int delta);

signals:
    void changed();
    void readRequested(const QVariantList &azkar, const QVariant &index, const QString &title);
    void removed(const QString &id, int position, const QString &text, const QString &actionText);

private:
    QPointer<AzkarLibrary> _library;
    QPointer<ProgressStore> _progress;
    std::unique_ptr<FavoritesModel> _model;
};
