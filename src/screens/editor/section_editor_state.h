#pragma once

#include "models/azkar_section.h"
#include "models/zikr.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AzkarLibrary;
class SectionEditorScreenState;

// The editor's working list of azkar as rows: what each row shows.
class SectionEditorAzkarModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SectionEditorScreenState")

public:
    enum Role {
        ZikrRole = Qt::UserRole + 1,
        TextRole, // trimmed
        DetailRole, // "التكرار: 3 مرات · مع الفضل"
        PositionRole, // 1-based
    };
    Q_ENUM(Role)

    explicit SectionEditorAzkarModel(SectionEditorScreenState *state);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The second line of a row.
    [[nodiscard]] static QString detailOf(const Zikr &zikr);

private:
    friend class SectionEditorScreenState;
    // The positions of the rows from `first` on have changed.
    void _renumber(int first);

    SectionEditorScreenState *_state;
};

// What the section editor decides: the working copy of a user section (its
// title, icon, colour and azkar), whether anything changed, the section
// that the preview shows and that a save stores, removal with undo, moves,
// and the order of steps when the user saves or leaves. The QML view lays
// it out and carries out what is signalled back (snack bar, dialog, close).
// Not final: QML derives from a type it creates.
class SectionEditorScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Set once by the screen before it is complete: the type of the user
    // section to edit, or empty for a new section.
    Q_PROPERTY(QString sectionType READ sectionType WRITE setSectionType NOTIFY changed)

    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int titleMaxLength READ titleMaxLength CONSTANT)
    Q_PROPERTY(bool showTitleError READ showTitleError NOTIFY changed)
    // -1 while the section keeps its picture: then no icon is selected.
    Q_PROPERTY(int selectedIcon READ selectedIcon NOTIFY changed)
    // [{codePoint, label, current}]: the choices, after the section's own
    // icon ("الحالية") when that is not one of them.
    Q_PROPERTY(QVariantList iconChoices READ iconChoices NOTIFY changed)
    Q_PROPERTY(QColor color READ qColor NOTIFY changed)
    Q_PROPERTY(QVariantList colorChoices READ colorChoices CONSTANT)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(SectionEditorAzkarModel *azkarModel READ azkarModel CONSTANT)
    Q_PROPERTY(int azkarCount READ azkarCount NOTIFY changed)
    Q_PROPERTY(QString azkarHeading READ azkarHeading NOTIFY changed)
    Q_PROPERTY(AzkarSection draft READ draft NOTIFY changed)
    Q_PROPERTY(bool closed READ isClosed NOTIFY changed)

    Q_PROPERTY(QString discardTitle READ discardTitle CONSTANT)
    Q_PROPERTY(QString discardText READ discardText CONSTANT)
    Q_PROPERTY(QString discardKeepText READ discardKeepText CONSTANT)
    Q_PROPERTY(QString discardConfirmText READ discardConfirmText CONSTANT)
    Q_PROPERTY(QString titleErrorText READ titleErrorText CONSTANT)

public:
    static constexpr int kTitleMaxLength = 40;
    static constexpr int kNewIcon = 0xF02AE;

    explicit SectionEditorScreenState(QObject *parent = nullptr);
    // section: the user section to edit, or none for a new one.
    SectionEditorScreenState(
        AzkarLibrary *library, std::optional<AzkarSection> section, QObject *parent = nullptr);
    ~SectionEditorScreenState() override;

    void classBegin() override { }
    void componentComplete() override;

    [[nodiscard]] QString sectionType() const { return _sectionType; }
    void setSectionType(const QString &type);

    [[nodiscard]] bool isNew() const { return !_section.has_value(); }
    [[nodiscard]] QString screenTitle() const;
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] static int titleMaxLength() { return kTitleMaxLength; }
    [[nodiscard]] bool showTitleError() const { return _showTitleError; }
    [[nodiscard]] int selectedIcon() const { return _keepImage ? -1 : _iconCodePoint; }
    [[nodiscard]] int iconCodePoint() const { return _iconCodePoint; }
    [[nodiscard]] QVariantList iconChoices() const;
    [[nodiscard]] QRgb color() const { return _color; }
    [[nodiscard]] QColor qColor() const { return QColor::fromRgba(_color); }
    [[nodiscard]] static QVariantList colorChoices();
    [[nodiscard]] bool keepImage() const { return _keepImage; }
    [[nodiscard]] bool styleTouched() const { return _styleTouched; }
    [[nodiscard]] bool hasChanges() const { return _changed; }
    [[nodiscard]] SectionEditorAzkarModel *azkarModel() const { return _model.get(); }
    [[nodiscard]] const QList<Zikr> &azkar() const { return _azkar; }
    [[nodiscard]] int azkarCount() const { return int(_azkar.size()); }
    [[nodiscard]] QString azkarHeading() const;
    [[nodiscard]] bool isClosed() const { return _closed; }

    // The section the preview shows and a save stores.
    [[nodiscard]] AzkarSection draft() const;

    // Edits. Each one counts as a change, even when it ends where it began.
    Q_INVOKABLE void setTitle(const QString &text);
    Q_INVOKABLE void pickIcon(int codePoint);
    void pickColor(QRgb color);
    Q_INVOKABLE void pickColor(const QColor &color) { pickColor(color.rgba()); }
    Q_INVOKABLE void addZikr(const Zikr &zikr);
    // A row's identity in this editor: it stays with the zikr through moves,
    // removals and undos (0 for no row). An edit opened on a row hands it
    // back to replaceZikr, so it lands on that zikr wherever it is by then.
    Q_INVOKABLE [[nodiscard]] int keyAt(int index) const;
    // Replaces the zikr of the row with that key; nothing when the row is gone.
    Q_INVOKABLE void replaceZikr(int key, const Zikr &zikr);
    Q_INVOKABLE [[nodiscard]] Zikr zikrAt(int index) const;
    // Removes the zikr and offers to undo it (undoOffered).
    Q_INVOKABLE void removeZikr(int index);
    // Puts back the zikr of that removal at its old place, clamped to the
    // list; nothing once the editor has closed.
    Q_INVOKABLE void undoRemove(int token);
    // A drop of a dragged row: newIndex is the gap it was dropped in,
    // counted in the list before the row left its place.
    Q_INVOKABLE void reorder(int oldIndex, int newIndex);
    // A move to a final position (keyboard moves).
    Q_INVOKABLE void moveZikr(int from, int to);

    // Saves when the title and the list allow it, then asks to close.
    Q_INVOKABLE void save();
    // The close button or the back action: closes at once when nothing
    // changed, else asks first (discardConfirmationRequested).
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void answerDiscard(bool discard);
    // The screen has gone: late callbacks (an undo) do nothing.
    Q_INVOKABLE void close();

    // The texts of the leave dialog and the messages.
    static QString discardTitle();
    static QString discardText();
    static QString discardKeepText();
    static QString discardConfirmText();
    static QString titleErrorText();
    static QString noAzkarText();
    static QString removedText();
    static QString undoText();

signals:
    void changed();
    void snackBarRequested(const QString &text);
    // A removal that can be undone: show text with the action, which calls
    // undoRemove(token).
    void undoOffered(const QString &text, const QString &actionText, int token);
    void discardConfirmationRequested();
    void closeRequested();

private:
    struct Removal
    {
        Zikr zikr;
        int index;
        int key;
    };

    void _init(const std::optional<AzkarSection> &section);
    // Runs an edit and marks the editor changed.
    template <typename Edit> void _change(Edit edit);
    void _insert(int index, const Zikr &zikr, int key);

    AzkarLibrary *_library;
    std::optional<AzkarSection> _section;
    QString _sectionType;
    bool _complete = false;

    QString _title;
    int _iconCodePoint = kNewIcon;
    QRgb _color = AzkarSection::kDefaultColor;
    QList<Zikr> _azkar;
    // keyAt() of each row of _azkar; unique within the editor's life.
    QList<int> _keys;
    int _lastKey = 0;
    bool _keepImage = false;
    bool _styleTouched = false;
    bool _changed = false;
    bool _showTitleError = false;
    bool _closed = false;

    QHash<int, Removal> _removals;
    int _lastToken = 0;

    std::unique_ptr<SectionEditorAzkarModel> _model;
};
