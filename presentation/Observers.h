#pragma once

#include <algorithm>
#include <vector>

// The views told of a model's changes. An observer removed while the others are being told is
// told nothing more.
template <class TObserver> class TObservers {
public:
    void Add(TObserver* observer) { list_.push_back(observer); }
    void Remove(TObserver* observer) { std::erase(list_, observer); }

    template <class TTell> void Tell(TTell tell) const {
        for (TObserver* observer : std::vector(list_))
            if (std::find(list_.begin(), list_.end(), observer) != list_.end())
                tell(*observer);
    }

private:
    std::vector<TObserver*> list_;
};
