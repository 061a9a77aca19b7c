<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AlertDialogView</name>
    <message>
        <location filename="../ui/qml/AlertDialogView.qml" line="+9"/>
        <source>Leave without finishing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stay and Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Leave Anyway</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentCompleteDialog</name>
    <message>
        <location filename="../features/assessment/qml/AssessmentCompleteDialog.qml" line="+61"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>All Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>See All Assessments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentCompleteModel</name>
    <message>
        <location filename="../features/assessment/assessment_complete_model.cpp" line="+42"/>
        <source>Question </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentContent</name>
    <message>
        <location filename="../features/assessment/qml/AssessmentContent.qml" line="+27"/>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentInfoDialog</name>
    <message>
        <location filename="../features/assessment/qml/AssessmentInfoDialog.qml" line="+22"/>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentInput</name>
    <message>
        <location filename="../features/assessment/assessment_input.cpp" line="+140"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Confirm Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Confirm Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentPageModel</name>
    <message>
        <location filename="../features/assessment/assessment_page_model.cpp" line="+172"/>
        <source>QUESTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+87"/>
        <source>If you leave now, this session won&apos;t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesCompleteDialog</name>
    <message>
        <location filename="../features/assessment_series/qml/AssessmentSeriesCompleteDialog.qml" line="+55"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>See All Assessments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesPage</name>
    <message>
        <location filename="../features/assessment_series/qml/AssessmentSeriesPage.qml" line="+41"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentSeriesPageModel</name>
    <message>
        <location filename="../features/assessment_series/assessment_series_page_model.cpp" line="+61"/>
        <source>Question %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>If you leave now, your responses won&apos;t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentTopRow</name>
    <message>
        <location filename="../features/assessment/qml/AssessmentTopRow.qml" line="+39"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentsContentList</name>
    <message>
        <location filename="../features/assessments/qml/AssessmentsContentList.qml" line="+66"/>
        <source>Assessments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentsCounter</name>
    <message>
        <location filename="../features/assessments/assessments_counter.cpp" line="+10"/>
        <source>%1/%2 complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioSettingsModel</name>
    <message>
        <location filename="../features/player/audio_settings_model.cpp" line="+21"/>
        <source>Select the types of audio you’d like to hear during each exercise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Select the types of audio you&apos;d like to hear during each exercise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CONFIRM</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioSettingsSheet</name>
    <message>
        <location filename="../features/player/qml/AudioSettingsSheet.qml" line="+24"/>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Exercise Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exercise name at beginning of set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Timing Cues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Countdowns and half-way notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Form Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guidance on setting up each exercise </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CachedImage</name>
    <message>
        <location filename="../ui/qml/CachedImage.qml" line="+20"/>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CachedVideoPlayer</name>
    <message>
        <location filename="../ui/video/qml/CachedVideoPlayer.qml" line="+35"/>
        <source>Oops, something unexpected happened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseSdkButton</name>
    <message>
        <location filename="../ui/qml/CloseSdkButton.qml" line="+13"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomBackButton</name>
    <message>
        <location filename="../ui/qml/CustomBackButton.qml" line="+12"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomCloseButton</name>
    <message>
        <location filename="../ui/qml/CustomCloseButton.qml" line="+14"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomSlider</name>
    <message>
        <location filename="../ui/qml/CustomSlider.qml" line="+27"/>
        <source>Slider</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirectoryPage</name>
    <message>
        <location filename="../features/directory/qml/DirectoryPage.qml" line="+40"/>
        <source>Test your moves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+13"/>
        <source>Assessments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Improve your moves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+13"/>
        <source>Prescriptions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscreteSliderValues</name>
    <message>
        <location filename="../features/assessment/qml/DiscreteSliderValues.qml" line="+48"/>
        <source>Answer slider</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyImage</name>
    <message>
        <location filename="../ui/qml/EmptyImage.qml" line="+15"/>
        <location line="+12"/>
        <source>No image found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyVideo</name>
    <message>
        <location filename="../ui/video/qml/EmptyVideo.qml" line="+15"/>
        <location line="+14"/>
        <source>No video found for this exercise</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorEmptyKeysPage</name>
    <message>
        <location filename="../features/splash/qml/ErrorEmptyKeysPage.qml" line="+16"/>
        <source>apiKey &amp; userId params are required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorIcon</name>
    <message>
        <location filename="../ui/qml/ErrorIcon.qml" line="+14"/>
        <source>Image could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorScreen</name>
    <message>
        <location filename="../ui/qml/ErrorScreen.qml" line="+38"/>
        <source>Something went wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>GO BACK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FadingCircleSpinner</name>
    <message>
        <location filename="../ui/qml/FadingCircleSpinner.qml" line="+20"/>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HealthDashboardModel</name>
    <message>
        <location filename="../features/dashboard/health_dashboard_model.cpp" line="+19"/>
        <source>Assessments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assess your movement health with a short series of functional tests.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Prescriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>See the best exercises for your body, based on your assessment results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Session Builder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create a session custom-tailored to challenge you at the right level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your Sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose a short pre-made session to improve how you feel, fast.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>nuvra Health Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check in on your movement health to see where to focus next.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HealthDashboardPage</name>
    <message>
        <location filename="../features/dashboard/qml/HealthDashboardPage.qml" line="+53"/>
        <source>Movement
Health Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HealthScorePageModel</name>
    <message>
        <location filename="../features/health_score/health_score_page_model.cpp" line="+90"/>
        <source>SEE LESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SEE ALL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HealthScoreScreenContent</name>
    <message>
        <location filename="../features/health_score/qml/HealthScoreScreenContent.qml" line="+56"/>
        <source>Health Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Health score %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Body Segments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IconStatus</name>
    <message>
        <location filename="../ui/qml/IconStatus.qml" line="+14"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstructionsList</name>
    <message>
        <location filename="../ui/video/qml/InstructionsList.qml" line="+26"/>
        <source>Instructions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeaveExerciseDialog</name>
    <message>
        <location filename="../features/player/qml/LeaveExerciseDialog.qml" line="+10"/>
        <source>Leave without finishing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>If you leave now, this session won&apos;t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListItemExercise</name>
    <message>
        <location filename="../features/workout/qml/ListItemExercise.qml" line="+56"/>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <location filename="../ui/qml/LoadingWidget.qml" line="+44"/>
        <source>Tailoring to you...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Just a moment while we personalize your session.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NextAssessmentButton</name>
    <message>
        <location filename="../features/assessment/qml/NextAssessmentButton.qml" line="+11"/>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NuvraDialog</name>
    <message>
        <location filename="../ui/qml/NuvraDialog.qml" line="+55"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NuvraExpansionPanelList</name>
    <message>
        <location filename="../ui/expansion_panel_list_controller.cpp" line="+41"/>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PoweredByBottom</name>
    <message>
        <location filename="../ui/qml/PoweredByBottom.qml" line="+22"/>
        <source>Powered by</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrescriptionContent</name>
    <message>
        <location filename="../features/prescriptions/qml/PrescriptionContent.qml" line="+137"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>PRESCRIPTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Audio settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show instructions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrescriptionPreviewDialog</name>
    <message>
        <location filename="../features/prescriptions/qml/PrescriptionPreviewDialog.qml" line="+34"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>GET READY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>NEXT PRESCRIPTION</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrescriptionsContentList</name>
    <message>
        <location filename="../features/prescriptions/qml/PrescriptionsContentList.qml" line="+38"/>
        <source>Prescriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Assessment-driven exercises curated for you. Try each one for a minute, or more!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrescriptionsEmptyList</name>
    <message>
        <location filename="../features/prescriptions/qml/PrescriptionsEmptyList.qml" line="+14"/>
        <source>You won&apos;t have any prescriptions… yet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Complete your assessments to get exercises prescribed for you.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReliefFlowSuccessPage</name>
    <message>
        <location filename="../features/relief/qml/ReliefFlowSuccessPage.qml" line="+15"/>
        <source>Thanks for trying nuvra Relief.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>We&apos;re here to help you find physical relief fast, so you can get on with your day and enjoy the things you love most.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sounds Great</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReliefInfographic</name>
    <message>
        <location filename="../features/relief/qml/ReliefInfographic.qml" line="+11"/>
        <source>Infographic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReliefPage</name>
    <message>
        <location filename="../features/relief/qml/ReliefPage.qml" line="+15"/>
        <source>Let&apos;s ease your lower back tension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>We&apos;ll guide you through a short series of questions, assessments and exercises tailored to help you find relief.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get Started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoundedPicture</name>
    <message>
        <location filename="../ui/qml/RoundedPicture.qml" line="+14"/>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionBuilder</name>
    <message>
        <location filename="../features/workout/session_builder.cpp" line="+55"/>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select the length of your session:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Equipment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select the equipment available to you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Body Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Choose what area to work on this session:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionBuilderInput</name>
    <message>
        <location filename="../features/workout/qml/SessionBuilderInput.qml" line="+35"/>
        <source>BUILD SESSION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Session Builder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionCountdownFrame</name>
    <message>
        <location filename="../features/workout/qml/SessionCountdownFrame.qml" line="+35"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionDetailsPage</name>
    <message>
        <location filename="../features/workout/qml/SessionDetailsPage.qml" line="+35"/>
        <source>Get Started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionDetailsPageModel</name>
    <message numerus="yes">
        <location filename="../features/workout/session_details_page_model.cpp" line="+83"/>
        <source>%n minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n exercises</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SessionExercisesPageModel</name>
    <message>
        <location filename="../features/workout/session_exercises_page_model.cpp" line="+151"/>
        <source>Phase %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>GET READY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>TAKE A REST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exercises</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Body Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionLoadingPage</name>
    <message>
        <location filename="../features/workout/qml/SessionLoadingPage.qml" line="+37"/>
        <source>Workout not found with attributes selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>GO BACK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionsPageModel</name>
    <message numerus="yes">
        <location filename="../features/workout/sessions_page_model.cpp" line="+23"/>
        <source>%n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TextHelpers</name>
    <message>
        <location filename="../theme/text_helpers.cpp" line="+52"/>
        <source> Side</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoLoading</name>
    <message>
        <location filename="../ui/video/qml/VideoLoading.qml" line="+15"/>
        <source>Loading video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoPicture</name>
    <message>
        <location filename="../ui/video/qml/VideoPicture.qml" line="+17"/>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoPlayerControls</name>
    <message>
        <location filename="../ui/video/qml/VideoPlayerControls.qml" line="+58"/>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoSliderValues</name>
    <message>
        <location filename="../features/assessment/qml/VideoSliderValues.qml" line="+38"/>
        <source>Video slider</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutExerciseScreenModel</name>
    <message>
        <location filename="../features/workout/workout_exercise_screen_model.cpp" line="+73"/>
        <source>Last move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutPregeneratedContent</name>
    <message>
        <location filename="../features/workout/qml/WorkoutPregeneratedContent.qml" line="+35"/>
        <source>Your Sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>You don’t have any sessions yet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Recommended for you</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutSessionComingUpScreen</name>
    <message>
        <location filename="../features/workout/qml/WorkoutSessionComingUpScreen.qml" line="+26"/>
        <source>Next Exercise</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutSessionCompleteScreen</name>
    <message>
        <location filename="../features/workout/qml/WorkoutSessionCompleteScreen.qml" line="+45"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowExerciseScreenContent</name>
    <message>
        <location filename="../features/workout/qml/WorkoutSessionShowExerciseScreenContent.qml" line="+32"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Audio settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Show timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show instructions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkoutSessionShowPhaseScreen</name>
    <message>
        <location filename="../features/workout/qml/WorkoutSessionShowPhaseScreen.qml" line="+11"/>
        <source>starting in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
