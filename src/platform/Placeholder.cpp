// Keeps the platform library non-empty until its first services land.
namespace veltrano::platform { void placeholder() {} }
