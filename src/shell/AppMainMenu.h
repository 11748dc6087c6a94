#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <memory>

class QMenuBar;
class QWidget;

namespace tembrel {

// The application's main menu: "tembrel" (偏好设置, 退出 tembrel) and "窗口" (关闭窗口).
// No window shows it, so its actions become shortcuts of every window of the application as
// it is shown; a window that binds one of the keys itself keeps its own binding.
class AppMainMenu : public QObject {
    Q_OBJECT

public:
    // The key equivalents.
    struct Key {
        static inline const QKeySequence preferences{Qt::CTRL | Qt::Key_Comma};
        static inline const QKeySequence quit{Qt::CTRL | Qt::Key_Q};
        static inline const QKeySequence closeWindow{Qt::CTRL | Qt::Key_W};
    };

    static AppMainMenu& shared();

    // Leaves a menu that is already installed alone.
    void install();
    // The installed menu, else nothing.
    QMenuBar* mainMenu() const { return m_mainMenu.get(); }
    static std::unique_ptr<QMenuBar> makeMainMenu(AppMainMenu& target);

    // Ctrl+W closes the settings window and nothing else.
    static bool shouldCloseOnCommandW(const QWidget* keyWindow, const QWidget* settingsWindow);

public Q_SLOTS:
    void openPreferences();
    void closeKeyWindow();
    void quitApp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppMainMenu() = default;
    ~AppMainMenu() override;
    void giveShortcutsTo(QWidget& window) const;

    std::unique_ptr<QMenuBar> m_mainMenu;
};

} // namespace tembrel
