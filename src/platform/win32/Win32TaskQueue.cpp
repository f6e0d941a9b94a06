/*
 * Moves callables onto the creating thread through a message-only window. Post copies the task to
 * the heap and passes its pointer in a posted message. Run passes a pointer to the caller's own
 * callable in a sent message and blocks until it has run. The window procedure deletes posted
 * tasks after running them, and the destructor frees any that were never delivered.
 */
#include "platform/win32/Win32TaskQueue.h"

namespace {

constexpr const wchar_t* kQueueClass = L"CorvexTasks";
constexpr UINT kPostedTask = WM_APP + 10;
constexpr UINT kSentTask = WM_APP + 11;

using Task = std::function<void()>;

} // namespace

Win32TaskQueue::Win32TaskQueue() : thread_(GetCurrentThreadId()) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kQueueClass;
        windowClass.lpfnWndProc = &Win32TaskQueue::Proc;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    // HWND_MESSAGE keeps the window invisible and out of broadcasts; the window belongs to the
    // constructing thread, which must pump messages.
    hwnd_ = CreateWindowExW(0, kQueueClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
}

// The window goes first, so no task can be posted to it any more; then the queued ones are freed.
Win32TaskQueue::~Win32TaskQueue() {
    HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
    MSG message;
    while (PeekMessageW(&message, hwnd, kPostedTask, kPostedTask, PM_REMOVE)) {
        delete reinterpret_cast<Task*>(message.lParam);
    }
}

void Win32TaskQueue::Post(std::function<void()> task) {
    if (!task) {
        return;
    }
    auto* queued = new Task(std::move(task));
    // When the window is gone or the post fails, nothing will ever delete the copy, so it is freed
    // here.
    if (!hwnd_ || !PostMessageW(hwnd_, kPostedTask, 0, LPARAM(queued))) {
        delete queued;
    }
}

void Win32TaskQueue::Run(const std::function<void()>& task) {
    if (OnOwnThread()) {
        task();
    } else if (hwnd_) {
        // The pointer to the caller's task stays valid only because SendMessageW blocks until the
        // procedure has returned.
        SendMessageW(hwnd_, kSentTask, 0, LPARAM(&task));
    }
}

void Win32TaskQueue::Wake() {
    if (hwnd_) {
        PostMessageW(hwnd_, WM_NULL, 0, 0);
    }
}

LRESULT CALLBACK Win32TaskQueue::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPostedTask) {
        const std::unique_ptr<Task> task(reinterpret_cast<Task*>(lParam));
        (*task)();
        return 0;
    }
    if (message == kSentTask) {
        (*reinterpret_cast<const Task*>(lParam))();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
