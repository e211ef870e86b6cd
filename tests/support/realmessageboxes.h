#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

// While it lives, message boxes are the real QMessageBox, not the seam: each one that opens is read and closed
// as a person closes it, with Enter on its default button, from a timer that runs inside the box's own event
// loop. Afterwards the seams record the messages again.
class Seams;

class RealMessageBoxes : public QObject
{
public:
    explicit RealMessageBoxes(Seams &seams);
    ~RealMessageBoxes() override;

    std::vector<QString> texts; // the text of every box closed, in order

private:
    void closeOpenBoxes();
    Seams &m_seams;
    QTimer m_timer;
};
