#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

// Line height for a QML TextEdit or TextArea, which have no lineHeight of
// their own: every paragraph of the document gets the proportional height
// `factor` (1.8 = 180 %). New paragraphs take their format from the one they
// were split from, so a paragraph is formatted once.
class TextLineHeight : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY changed)
    Q_PROPERTY(qreal factor READ factor WRITE setFactor NOTIFY changed)

public:
    explicit TextLineHeight(QObject *parent = nullptr);

    [[nodiscard]] QQuickTextDocument *document() const { return _document; }
    void setDocument(QQuickTextDocument *document);
    [[nodiscard]] qreal factor() const { return _factor; }
    void setFactor(qreal factor);

signals:
    void changed();

private:
    void _apply();

    QPointer<QQuickTextDocument> _document;
    QPointer<QTextDocument> _text;
    QMetaObject::Connection _connection;
    qreal _factor = 1.0;
    bool _applying = false;
};
