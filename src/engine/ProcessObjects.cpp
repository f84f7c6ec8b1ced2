/*
 * Builds the process-wide objects step by step, checks the order at each step and takes them down
 * again. The create and install methods test their preconditions through require and then store
 * the object in its member, which is also what later steps test. run_services gathers plain
 * pointers to these objects for the engine, so the home has to outlive it. g_home gives
 * process_objects access to the one living home.
 */
#include "engine/ProcessObjects.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zov {

namespace {
ProcessObjects* g_home = nullptr;
}

ProcessObjects::ProcessObjects()
    : processes_(std::make_unique<AsyncProcessStarter>()), shutdown_(std::make_unique<MachineShutdown>()) {
    if (g_home) throw std::logic_error("a second home of process-wide objects");
    g_home = this;
}

ProcessObjects::~ProcessObjects() {
    // The window draws with the engine, the documents, the settings and the block: it goes first.
    if (DrawWin* drawing = drawing_.get()) {
        if (engine_) engine_->attach_drawing(nullptr);
        delete drawing;
    }
    engine_.reset();
    prompt_.reset();
    // Unregistered before being freed, so the registration does not point at a dead object. The
    // test spares a registration made elsewhere when this home never installed settings.
    if (settings_) register_settings(nullptr);
    settings_.reset();
    // The heartbeat's thread uses the link and its block, so it is joined before the link goes.
    heartbeat_.reset();
    link_.reset();
    if (documents_) register_documents(nullptr);
    documents_.reset();
    if (g_home == this) g_home = nullptr;
}

void ProcessObjects::require(bool present, const char* what) const {
    if (!present) throw std::logic_error(std::string("process-wide objects created out of order: ") + what);
}

DocumentSet& ProcessObjects::create_documents() {
    require(!documents_, "the documents exist already");
    auto documents = std::make_unique<DocumentSet>();
    // The set stays in the local pointer until it is registered; if that is refused, the throw
    // frees it and documents_ remains empty, as the destructor's test expects.
    require(register_documents(documents.get()), "other documents are registered");
    documents_ = std::move(documents);
    return *documents_;
}

ComMem& ProcessObjects::create_link() {
    require(documents_ != nullptr, "the link before the documents");
    require(!link_, "the link exists already");
    link_ = std::make_unique<ComMem>();
    heartbeat_ = std::make_unique<OwnerHeartbeat>(*link_);
    return *link_;
}

RuntimeSettings& ProcessObjects::install_settings(std::unique_ptr<RuntimeSettings> settings) {
    require(link_ != nullptr, "the settings before the link");
    require(!settings_ && settings, "the settings exist already, or none are given");
    require(register_settings(settings.get()), "other settings are registered");
    settings_ = std::move(settings);
    return *settings_;
}

UserPrompt& ProcessObjects::install_prompt(std::unique_ptr<UserPrompt> prompt) {
    require(settings_ != nullptr, "the prompt before the settings");
    require(!prompt_ && prompt, "the prompt exists already, or none is given");
    prompt_ = std::move(prompt);
    return *prompt_;
}

void ProcessObjects::adopt_drawing(DrawWin* drawing) {
    require(prompt_ != nullptr, "the drawing window before the prompt");
    require(!drawing_ && drawing, "the drawing window exists already, or none is given");
    drawing_ = drawing;
    // Covers an engine created before its window; in the other order create_engine passes the
    // window itself.
    if (engine_) engine_->attach_drawing(drawing);
}

TestMenue& ProcessObjects::create_engine(RunHost& host, AppFileReader& files) {
    require(prompt_ != nullptr, "the run engine before the prompt");
    require(!engine_, "the run engine exists already");
    // drawing_ may still be empty here, in which case the engine starts with a null window.
    engine_ = std::make_unique<TestMenue>(drawing_.get(), run_services(host, files));
    return *engine_;
}

RunServices ProcessObjects::run_services(RunHost& host, AppFileReader& files) const {
    RunServices services;
    services.documents = documents_.get();
    services.link = link_.get();
    // Host and file reader are kept by address, not owned, so the caller has to keep both alive as
    // long as the services are used.
    services.host = &host;
    services.files = &files;
    services.prompt = prompt_.get();
    services.processes = processes_.get();
    services.shutdown = shutdown_.get();
    services.drawing = drawing_.get();
    return services;
}

ProcessObjects& process_objects() {
    if (!g_home) {
        std::fputs("zov: process-wide objects used before start-up created them\n", stderr);
        std::abort();
    }
    return *g_home;
}

}  // namespace zov
