#include "platform/EditNumberField.h"

#include "platform/Dialogs.h"
#include "platform/KeyCodes.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QKeyEvent>
#include <QTimer>

namespace veltrano {

bool commitsFieldText(const QEvent& event)
{
    return event.type() == QEvent::FocusOut
        && static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

namespace {

const char* const keptTextProperty = "keptNumberText";
const char* const givenTextProperty = "givenNumberText";
const char* const wholeTextProperty = "givenWholeText";

// Shows `text` in the field from its first character, a number too wide for it cut to fit, and
// remembers both; `always`: sets the text even when the field shows it already.
void showGivenText(QLineEdit& field, const QString& text, bool always);

// Gives a field the text it was given again, cut to its width, whenever that changes.
class GivenTextFitter : public QObject {
public:
    explicit GivenTextFitter(QLineEdit* field) : QObject(field)
    {
        setObjectName(QLatin1String(name));
        field->installEventFilter(this);
    }

    static void install(QLineEdit& field)
    {
        if (!field.findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            new GivenTextFitter(&field);
    }

protected:
    static constexpr const char* name = "givenTextFitter";

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) && showsGivenText(*field))
            showGivenText(*field, field->property(wholeTextProperty).toString(), false);
        return false;
    }
};

} // namespace

int fieldTextRoom(const QLineEdit& field)
{
    // The contents rectangle as the field lays its text out (QLineEdit's frame option), less
    // the text margins, the field's own 2 pixels a side, and the caret.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    constexpr int sideMargin = 2;
    constexpr int caret = 1;
    return contents.width() - margins.left() - margins.right() - 2 * sideMargin - caret;
}

void keepFieldText(QLineEdit& field)
{
    field.setProperty(keptTextProperty, field.text());
}

bool fieldTakesText(QLineEdit& field, bool integer, bool emptyTaken)
{
    const std::string text = field.text().toStdString();
    const bool takes = (emptyTaken && field.text().isEmpty())
        || (integer ? typedInteger(text).has_value() : typedNumber(text).has_value());
    if (takes) {
        keepFieldText(field);
        return true;
    }
    dialogs().beep();
    field.setText(field.property(keptTextProperty).toString());
    return false;
}

namespace {

void showGivenText(QLineEdit& field, const QString& text, bool always)
{
    const int room = fieldTextRoom(field);
    const QFontMetrics metrics = field.fontMetrics();
    const QString shown = QString::fromStdString(fitNumberText(text.toStdString(),
        [&](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)) <= room; }));
    field.setProperty(wholeTextProperty, text);
    field.setProperty(givenTextProperty, shown);
    if (always || field.text() != shown) {
        field.setText(shown);
        field.setCursorPosition(0);
    }
    GivenTextFitter::install(field);
}

} // namespace

void giveFieldText(QLineEdit& field, const QString& text)
{
    showGivenText(field, text, true);
}

bool showsGivenText(const QLineEdit& field)
{
    const QVariant given = field.property(givenTextProperty);
    // A text typed is the user's, even where it reads as the text given.
    return given.isValid() && !field.isModified() && field.text() == given.toString();
}

EditNumberField::EditNumberField(QWidget* parent) : QLineEdit(parent) {}

bool EditNumberField::passes(const QString& key)
{
    int n = keyCode(key);
    if (n < 20)
        return true;
    if (n >= KeyCode::Left && n <= KeyCode::Down)
        return true;
    return key.size() == 1 && isNumberCharacter(n);
}

bool EditNumberField::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key))
        return true;
    return !passes(key);
}

void EditNumberField::keyPressEvent(QKeyEvent* event)
{
    QString key = keyText(*event);
    if (KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    // Shortcuts (copy, cut, paste, undo, select all) are never filtered; as
    // they type nothing, the field gets them without their text, so that a
    // key the field knows no shortcut for cannot slip a letter in.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        QKeyEvent shortcut(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
            event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
            static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&shortcut);
        event->setAccepted(shortcut.isAccepted());
        return;
    }
    if (!passes(key)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditNumberField::Event_GotFocus()
{
    selectAll();
}

void EditNumberField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from a popup (the field's context menu) the edit goes on where it was: a paste lands at
    // the caret.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    Event_GotFocus();
    // A click places the caret after the focus arrives: select again once it has.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &EditNumberField::Event_GotFocus);
}

} // namespace veltrano
