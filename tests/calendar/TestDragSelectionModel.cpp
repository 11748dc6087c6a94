/*
 * Checks that DragSelectionModel merges a burst of published rectangles into one change.
 * Publishing only leaves a value waiting; a later turn of the event loop applies the latest one
 * and emits rectChanged if it differs from the current one.
 */
#include "calendar/DragSelectionModel.h"

#include <QSignalSpy>
#include <QTest>
#include <thread>

using namespace tembrel;

class TestDragSelectionModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void manyRectanglesInOneTurnMakeOneChange() {
        DragSelectionModel model;
        QSignalSpy changes(&model, &DragSelectionModel::rectChanged);
        for (int i = 0; i < 100; ++i)
            model.publish(QRectF(10, 20, 12 + i, 30));
        // The last width is 12 + 99 = 111, but nothing shows until events are processed.
        QCOMPARE(model.rect(), std::nullopt); // applied on a later turn
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(model.rect(), QRectF(10, 20, 111, 30));

        // The same rectangle again changes nothing; a rectangle then none within a turn is none.
        model.publish(QRectF(10, 20, 111, 30));
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 1);
        model.publish(QRectF(0, 0, 50, 50));
        // Replaces the waiting rectangle, so only the step from the old one to none is announced.
        model.publish(std::nullopt);
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(model.rect(), std::nullopt);
    }

    void rectanglesFromAnotherThreadArriveOnTheMainThread() {
        DragSelectionModel model;
        QSignalSpy changes(&model, &DragSelectionModel::rectChanged);
        bool changedOnMainThread = true;
        connect(&model, &DragSelectionModel::rectChanged, this,
                [&] { changedOnMainThread = QThread::currentThread() == thread(); });
        std::thread worker([&model] {
            for (int i = 1; i <= 500; ++i)
                model.publish(QRectF(0, 0, i, i));
        });
        // Joining before the event loop turns means all 500 rectangles are waiting by then, so one
        // change carries the last, 500 by 500.
        worker.join();
        QTRY_COMPARE(model.rect(), QRectF(0, 0, 500, 500));
        QVERIFY(changedOnMainThread);
        QCOMPARE(changes.count(), 1); // all of them were waiting before the first flush
    }
};

QTEST_GUILESS_MAIN(TestDragSelectionModel)
#include "TestDragSelectionModel.moc"
