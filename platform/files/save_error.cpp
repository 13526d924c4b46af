/*
 * Turns a save failure's Reason into words a person can act on. The two describe overloads share
 * one table of short Chinese phrases for message boxes, and the SaveError overload adds the
 * system's number when nothing better is known. describeInEnglish keeps its own table of English
 * phrases for the command line.
 */
#include "platform/files/save_error.h"

namespace files {

std::string describe(Reason reason) {
    switch (reason) {
    case Reason::None: return "已保存";
    case Reason::NoPermission: return "没有写入该位置的权限";
    case Reason::DiskFull: return "磁盘已满";
    case Reason::NoFolder: return "文件夹不存在";
    case Reason::NameNotAllowed: return "系统不允许使用这个文件名";
    case Reason::ReadOnly: return "文件或所在的磁盘是只读的";
    case Reason::Folder: return "已有同名的文件夹";
    case Reason::NotAFile: return "该名称不是普通文件（可能是设备或管道）";
    case Reason::InUse: return "文件正被其他程序使用";
    case Reason::TooLarge: return "文件太大，该磁盘无法存放";
    case Reason::DeviceError: return "磁盘读写出错";
    // Other breaks out of the switch, so it falls to the general phrase below, and so would any
    // value outside the listed enumerators.
    case Reason::Other: break;
    }
    return "无法写入该文件";
}

std::string describe(const SaveError& error) {
    std::string text = describe(error.reason);
    // The number is added only for Other with a nonzero code. A refusal by one of our own checks
    // carries code 0 and gets the bare phrase.
    if (error.reason == Reason::Other && error.code != 0) text += "（系统错误 " + std::to_string(error.code) + "）";
    return text;
}

std::string describeInEnglish(const SaveError& error) {
    switch (error.reason) {
    case Reason::None: return "saved";
    case Reason::NoPermission: return "no permission to write there";
    case Reason::DiskFull: return "the disk is full";
    case Reason::NoFolder: return "the folder does not exist";
    case Reason::NameNotAllowed: return "the name is not allowed";
    case Reason::ReadOnly: return "the file or its disk is read-only";
    case Reason::Folder: return "it is a folder, not a file";
    case Reason::NotAFile: return "it is not a regular file";
    case Reason::InUse: return "the file is in use by another program";
    case Reason::TooLarge: return "the file is too large for the disk";
    case Reason::DeviceError: return "the disk reported a write error";
    case Reason::Other: break;
    }
    // Here the number is appended for Other whatever it is, 0 included; every named reason returns
    // before reaching this line.
    return "the file could not be written (system error " + std::to_string(error.code) + ")";
}

}  // namespace files
