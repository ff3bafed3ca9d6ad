#pragma once
// Holds a pthread mutex for the life of a scope.
#include <pthread.h>

class KVXScopedLock {
public:
    explicit KVXScopedLock(pthread_mutex_t* m) : m_(m) { pthread_mutex_lock(m_); }
    ~KVXScopedLock() { pthread_mutex_unlock(m_); }
    KVXScopedLock(const KVXScopedLock&) = delete;
    KVXScopedLock& operator=(const KVXScopedLock&) = delete;

private:
    pthread_mutex_t* m_;
};
