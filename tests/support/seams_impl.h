/*
 * Searches all descendants by type and object name; a miss fails the test without stopping it and
 * returns null, which callers must check.
 */
#pragma once

#include <QWidget>

#include <gtest/gtest.h>

template <typename T> T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << "no " << name.toStdString() << " in " << parent->objectName().toStdString();
    return found;
}
