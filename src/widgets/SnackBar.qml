pragma Singleton
import QtQuick

// The app's one message line. Anyone shows a message here; the
// SnackBarHost in the root window draws it. A new message first hides the
// one on screen.
QtObject {
    id: bar

    // {message, actionLabel, onAction, durationMs, serial}, or null.
    property var current: null
    property int _serial: 0

    function show(message, actionLabel, onAction, durationMs) {
        _serial += 1;
        current = {
            message: String(message).trim(),
            actionLabel: actionLabel ? String(actionLabel) : "",
            onAction: typeof onAction === "function" ? onAction : null,
            durationMs: durationMs > 0 ? durationMs : 4000,
            serial: _serial
        };
    }

    function hideCurrent() {
        current = null;
    }

    // The action was chosen: the bar goes away, then the callback runs.
    function triggerAction(serial) {
        if (!current || current.serial !== serial)
            return;
        const callback = current.onAction;
        hideCurrent();
        if (callback)
            callback();
    }

    // The bar's time ran out.
    function expire(serial) {
        if (current && current.serial === serial)
            hideCurrent();
    }
}
