#pragma once

#include "engine/services/JavaBridge.h"
#include "robot/ToboRobotJNI.h"

#include <jni.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// One call into the helper: the method looked up, the Java Strings made for its arguments, and their clean-up (the
// class reference first, then the Strings in the order they were made).
class ToboRobotHelperCall {
public:
    ToboRobotHelperCall(const char* methodName, const char* signature)
        : _found(engine::JavaBridge::getStaticMethodInfo(_info, kToboRobotHelperClassName, methodName, signature)) {}
    ~ToboRobotHelperCall() {
        if (!_found) return;
        _info.env->DeleteLocalRef(_info.classID);
        for (jstring text : _strings) {
            if (text) _info.env->DeleteLocalRef(text);
        }
    }
    ToboRobotHelperCall(const ToboRobotHelperCall&) = delete;
    ToboRobotHelperCall& operator=(const ToboRobotHelperCall&) = delete;

    bool isFound() const { return _found; }

    jvalue toJava(const std::string& text) {
        jvalue value;
        value.l = engine::JavaBridge::stringToJString(_info.env, text);
        _strings.push_back(static_cast<jstring>(value.l));
        return value;
    }
    static jvalue toJava(int number) {
        jvalue value;
        value.i = number;
        return value;
    }
    static jvalue toJava(float number) {
        jvalue value;
        value.f = number;
        return value;
    }
    static jvalue toJava(bool flag) {
        jvalue value;
        value.z = flag ? JNI_TRUE : JNI_FALSE;
        return value;
    }
    static jvalue toJava(int8_t byte) {
        jvalue value;
        value.b = byte;
        return value;
    }

    // The static call of the kind the result asks for; a thrown exception is cleared and gives the neutral value.
    template <class Result> Result call(const jvalue* arguments) {
        JNIEnv* env = _info.env;
        if constexpr (std::is_void_v<Result>) {
            env->CallStaticVoidMethodA(_info.classID, _info.methodID, arguments);
            engine::JavaBridge::clearPendingException(env);
        } else if constexpr (std::is_same_v<Result, bool>) {
            const jboolean answer = env->CallStaticBooleanMethodA(_info.classID, _info.methodID, arguments);
            return !engine::JavaBridge::clearPendingException(env) && answer == 1;
        } else if constexpr (std::is_same_v<Result, int>) {
            const jint answer = env->CallStaticIntMethodA(_info.classID, _info.methodID, arguments);
            return engine::JavaBridge::clearPendingException(env) ? 0 : answer;
        } else {
            static_assert(std::is_same_v<Result, std::string>);
            auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(_info.classID, _info.methodID, arguments));
            std::string text = engine::JavaBridge::clearPendingException(env)
                                   ? std::string()
                                   : engine::JavaBridge::jstringToString(env, answer);
            if (answer) env->DeleteLocalRef(answer);
            return text;
        }
    }

private:
    engine::JavaMethodInfo _info;
    bool _found;
    std::vector<jstring> _strings;
};

// Looks the method up, converts the arguments in order (the identifier's String first) and calls.
template <class Result, class... Arguments>
Result callToboRobotHelper(const char* methodName, const char* signature, const Arguments&... arguments) {
    ToboRobotHelperCall call(methodName, signature);
    if (!call.isFound()) return Result();
    if constexpr (sizeof...(Arguments) == 0) {
        return call.call<Result>(nullptr);
    } else {
        const jvalue values[] = {call.toJava(arguments)...};
        return call.call<Result>(values);
    }
}
