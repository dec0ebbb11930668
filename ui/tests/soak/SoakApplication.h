#pragma once

#include <QApplication>
#include <cstdint>

// The application object of the soak: numbers every event that Qt dispatches from outside the
// program (a test's synthetic mouse or key event, a timer of the arrows' auto-repeat), so that
// the error boxes can be told apart by the event that raised them: one box per dispatched event
// at most.
class SoakApplication final : public QApplication {
    Q_OBJECT
  public:
    SoakApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // The number of the outermost event being dispatched now; 0 outside any event.
    static std::uint64_t currentEvent() { return depth_ > 0 ? serial_ : 0; }

  private:
    static inline std::uint64_t serial_ = 0;
    static inline int depth_ = 0;
};
