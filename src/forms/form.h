#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QAbstractButton;
class QEventLoop;

// Modal results, as the windows compare them.
enum ModalResultValue : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// The base of every window: a caption that doubles as the window's mode, a Tag carrying a record number,
// a modal result, its own modal loop, a close-query and key preview.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

    // Shows the window modally and returns its modal result once it has closed. While it is shown the
    // window may hide itself and show itself again: the modal display goes on until a modal result is set
    // and the close-query allows closing.
    int ShowModal();
    bool IsModal() const { return m_modalDepth > 0; }

    // Closes the window: a modal window gets the cancel result unless it has one; the close-query decides.
    void Close();

    int32_t Tag = 0;
    bool KeyPreview = false;
    bool EscapeCloses = true; // Escape closes the window as its Cerrar button does

    // Runs when the window closes with the OK result, before it hides: the caller saves what the window
    // holds here. Returning false, or throwing (the error is shown), keeps the window open with the user's
    // input, so that nothing typed is lost behind a failed save.
    std::function<bool()> OnAccept;

    // Tests replace the modal loop: the hook receives the shown window, drives it and returns; ShowModal
    // then returns the window's modal result.
    using ModalHook = std::function<void(Form *form)>;
    static void SetModalHook(ModalHook hook);

protected:
    // The window's own events, as a subclass names them (Form3CLOSEQUERY, Form4SHOW, Form9KEYDOWN).
    virtual bool CloseQuery() { return true; }
    // Asked before the window shows modally: false (the window has said why) keeps it closed, and ShowModal
    // returns the cancel result without showing it.
    virtual bool OpenQuery() { return true; }
    virtual void FormShow() { }
    virtual void FormClose() { }
    // Key preview: sees every key of the window before the focused control; setting key to 0 consumes it.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);

    // Binds a click handler to a button. The button's modal result, when not mrNone, is set before the
    // handler runs; the window closes after the handler when the result is still set. Exceptions
    // escaping the handler are reported and the window goes on.
    void OnClick(QAbstractButton *button, std::function<void()> handler, int modalResult = mrNone);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its Cerrar button does.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tryClose();
    void finishModal();

    int m_modalResult = mrNone;
    int m_modalDepth = 0;
    QEventLoop *m_loop = nullptr;
    bool m_closing = false;
    const QEvent *m_lastPreviewed = nullptr;
    quint64 m_lastPreviewedTime = 0;
    QPointer<QWidget> m_lastPreviewedWidget;
};
